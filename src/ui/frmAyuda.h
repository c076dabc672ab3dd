// Ventana de ayuda: muestra las páginas HTML compiladas en el programa.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace calquin {

class frmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit frmAyuda(QWidget* padre = nullptr);

    void MuestraPagina(const QUrl& pagina);
    QUrl Pagina() const;
    QString TextoPagina() const;

protected:
    // Escape la cierra, como a los cuadros de diálogo.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QTextBrowser* txtAyuda_;
};

}  // namespace calquin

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

private:
    QTextBrowser* txtAyuda_;
};

}  // namespace calquin

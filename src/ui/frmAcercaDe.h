// Diálogo "Acerca de": nombre y versión del programa.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace calquin {

class frmAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercaDe(QWidget* padre = nullptr);

    // Nombre del ejecutable, un blanco y la versión mayor.menor.revisión.
    static QString TituloVersion();

private:
    void Form_Load();
    void cmdAceptar_Click();

    QPlainTextEdit* txtAcercaDe_;
    QPushButton* cmdAceptar_;
};

}  // namespace calquin

// Diálogo "Buscar": pide el texto y las opciones y busca en el editor; lo que recuerda
// entre aperturas lo guarda el modelo.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace calquin {

class Editor;

class frmBuscar : public QDialog {
    Q_OBJECT
public:
    frmBuscar(Editor& modelo, QWidget* padre);

    // Form_Load y luego el diálogo modal.
    int Abre();
    void Form_Load();

protected:
    void done(int resultado) override;
    // F3 busca la siguiente también con el cuadro abierto, que tiene el teclado.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void txtBuscar_Change();
    void cmdSi_Click();
    void cmdAyuda_Click();

    Editor& modelo_;
    QLineEdit* txtBuscar_;
    QCheckBox* chkMayusMinus_;
    QCheckBox* chkPalCmp_;
    QPushButton* cmdSi_;
    QPushButton* cmdCancelar_;
    QPushButton* cmdAyuda_;
};

}  // namespace calquin

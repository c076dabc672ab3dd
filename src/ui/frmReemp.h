// Diálogo "Reemplazar": texto, reemplazo y opciones; reemplaza en todo el documento
// preguntando o sin preguntar. Lo que recuerda entre aperturas lo guarda el modelo.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace calquin {

class Editor;

class frmReemp : public QDialog {
    Q_OBJECT
public:
    frmReemp(Editor& modelo, QWidget* padre);

    int Abre();
    void Form_Load();

private:
    void ActualizaBotones();
    void GuardaDatos();
    void cmdBusVerif_Click();
    void cmdReplaceAll_Click();
    void cmdAyuda_Click();

    Editor& modelo_;
    QLineEdit* txtBuscar_;
    QLineEdit* txtReemp_;
    QCheckBox* chkMayusMinus_;
    QCheckBox* chkPalCmp_;
    QPushButton* cmdBusVerif_;
    QPushButton* cmdReplaceAll_;
    QPushButton* cmdCancelar_;
    QPushButton* cmdAyuda_;
};

}  // namespace calquin

// Diálogo "Presentar": colores, tamaño de letra, tabulación y barras del editor, con una
// muestra que cambia al momento; al aceptar aplica cada ajuste con su Set de la ventana.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace calquin {

class MuestraPresentacion;
class frmEditor;

class frmPresentar : public QDialog {
    Q_OBJECT
public:
    frmPresentar(frmEditor& editor, QWidget* padre);

    // Para el tipo de texto t: Colores[2t] letra, Colores[2t + 1] fondo.
    const std::array<uint8_t, 6>& Colores() const { return Colores_; }

private:
    void Form_Load();
    void LeeColores();
    void DibujaMuestra();
    int TipoTexto() const;
    void cmbTipoTexto_Click();
    void cmbPrimerPlano_Click();
    void cmbFondo_Click();
    void cmbFondoEditor_Click();
    void cmdAceptar_Click();

    frmEditor& editor_;
    std::array<uint8_t, 6> Colores_{};
    bool Cargado_ = false;

    QGroupBox* fraColores_;
    QComboBox* cmbTipoTexto_;
    QComboBox* cmbPrimerPlano_;
    QComboBox* cmbFondo_;
    QComboBox* cmbFondoEditor_;
    MuestraPresentacion* picMuestra_;
    QGroupBox* fraOpcPres_;
    QComboBox* cmbTamFuente_;
    QLineEdit* txtTab_;
    QCheckBox* chkScrollBar_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
};

}  // namespace calquin

// Diálogo "Configuración": variables y presentación de números para derivar; guarda los
// valores mientras dura el programa.
#pragma once

#include "editor/AjustesDerivacion.h"
#include "editor/AlmacenAjustes.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calquin {

class frmConfig : public QDialog {
    Q_OBJECT
public:
    // Con almacén, los ajustes se leen de él al crearse y se guardan en él al aceptar.
    explicit frmConfig(QWidget* padre = nullptr, AlmacenAjustes* almacen = nullptr);

    // Form_Load y luego el diálogo modal.
    int Abre();
    // Carga los ajustes en los controles (cada vez que se abre).
    void Form_Load();

    // Lo que leen las órdenes de derivar; nombres en texto de un byte, como los usa el núcleo.
    const AjustesDerivacion& Ajustes() const { return ajustes_; }
    const std::string& VarDep() const { return ajustes_.VarDep; }
    const std::string& VarInd() const { return ajustes_.VarInd; }
    int16_t CifRedExt() const { return ajustes_.CifRedExt; }
    bool OutFracc() const { return ajustes_.OutFracc; }
    bool Ok() const { return ok_; }

private:
    void chkFracc_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Muestra el mensaje y deja el cuadro seleccionado y con el foco.
    void Rechaza(QLineEdit* cuadro, const QString& titulo, const char* mensaje);

    AlmacenAjustes* almacen_;
    bool abierto_ = false;
    AjustesDerivacion ajustes_;
    bool ok_ = false;

    QLabel* lblVD_;
    QLineEdit* txtVD_;
    QLabel* Label2_;
    QLineEdit* txtVI_;
    QLabel* lblCRE_;
    QLineEdit* txtCRE_;
    QCheckBox* chkFracc_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
};

}  // namespace calquin

// Diálogo "Configuración": variables y presentación de números para derivar; guarda los
// valores mientras dura el programa.
#pragma once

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
    explicit frmConfig(QWidget* padre = nullptr);

    // Carga los ajustes en los controles y muestra el diálogo de forma modal.
    int Abre();

    // Texto de un byte, como lo usa el núcleo.
    const std::string& VarDep() const { return varDep_; }
    const std::string& VarInd() const { return varInd_; }
    int16_t CifRedExt() const { return cifRedExt_; }
    bool OutFracc() const { return outFracc_; }
    bool Ok() const { return ok_; }

private:
    void Form_Load();
    void chkFracc_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Muestra el mensaje y deja el cuadro seleccionado y con el foco.
    void Rechaza(QLineEdit* cuadro, const QString& titulo, const char* mensaje);

    bool abierto_ = false;
    std::string varDep_ = "y";
    std::string varInd_ = "x";
    int16_t cifRedExt_ = 5;
    bool outFracc_ = true;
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

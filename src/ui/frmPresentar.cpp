/*
 * Lets the user try out presentation settings on a private copy and shows a sample before anything
 * reaches the editor window. Loading reads the current settings into the controls and into the six
 * entries of Colores_, and the selection handlers then edit that array and redraw the sample. Only
 * accepting calls the window's setters, so cancelling leaves the editor as it was. Cargado_ is the
 * shared guard: while it is false the controls are being filled and the sample is not drawn.
 */
#include "ui/frmPresentar.h"

#include "editor/TablaAjustes.h"
#include "base/Ansi.h"
#include "ui/Mensajes.h"
#include "ui/MuestraPresentacion.h"
#include "ui/Paleta.h"
#include "ui/TextoQt.h"
#include "ui/frmEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace calquin {

namespace {

// Font sizes on offer, both ends included. A position in the size list is the size minus kTamMin,
// so index 0 is 6 and index 12 is 18.
constexpr int kTamMin = 6, kTamMax = 18;

QIcon Muestrario(const QColor& color) {
    QPixmap cuadro(14, 14);
    cuadro.fill(color);
    return QIcon(cuadro);
}

// Rows are added in palette order, so a row's index is the colour number itself. The handlers rely
// on this when they store currentIndex() straight into Colores_; sorting the list or inserting a
// row would change what the stored numbers mean.
QComboBox* ListaColores(QWidget* padre, const char* nombre) {
    auto* lista = new QComboBox(padre);
    lista->setObjectName(QString::fromLatin1(nombre));
    for (int i = 0; i < 16; ++i) lista->addItem(Muestrario(ColorPaleta(i)), NombreColor(i));
    return lista;
}

}  // namespace

frmPresentar::frmPresentar(frmEditor& editor, QWidget* padre)
    : QDialog(padre),
      editor_(editor),
      fraColores_(new QGroupBox(QStringLiteral("Colores"), this)),
      cmbTipoTexto_(new QComboBox(this)),
      cmbPrimerPlano_(ListaColores(this, "cmbPrimerPlano")),
      cmbFondo_(ListaColores(this, "cmbFondo")),
      cmbFondoEditor_(ListaColores(this, "cmbFondoEditor")),
      picMuestra_(new MuestraPresentacion(this)),
      fraOpcPres_(new QGroupBox(QStringLiteral("Opciones de presentación"), this)),
      cmbTamFuente_(new QComboBox(this)),
      txtTab_(new QLineEdit(this)),
      chkScrollBar_(new QCheckBox(QStringLiteral("Barras  desplazamiento"), this)),
      cmdAceptar_(new QPushButton(QStringLiteral("Aceptar"), this)),
      cmdCancelar_(new QPushButton(QStringLiteral("Cancelar "), this)) {
    setObjectName(QStringLiteral("frmPresentar"));
    setWindowTitle(QStringLiteral("Presentar"));
    fraColores_->setObjectName(QStringLiteral("fraColores"));
    fraOpcPres_->setObjectName(QStringLiteral("fraOpcPres"));
    cmbTipoTexto_->setObjectName(QStringLiteral("cmbTipoTexto"));
    cmbTamFuente_->setObjectName(QStringLiteral("cmbTamFuente"));
    txtTab_->setObjectName(QStringLiteral("txtTab"));
    chkScrollBar_->setObjectName(QStringLiteral("chkScrollBar"));
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    cmdAceptar_->setDefault(true);
    cmbTipoTexto_->addItems({QStringLiteral("Texto normal"), QStringLiteral("Texto seleccionado"), QStringLiteral("Comentarios")});
    for (int t = kTamMin; t <= kTamMax; ++t) cmbTamFuente_->addItem(QString::number(t));

    auto* colores = new QFormLayout(fraColores_);
    colores->addRow(QStringLiteral("Tipo de texto"), cmbTipoTexto_);
    colores->addRow(QStringLiteral("Primer plano"), cmbPrimerPlano_);
    colores->addRow(QStringLiteral("Fondo"), cmbFondo_);
    colores->addRow(QStringLiteral("Fondo del editor"), cmbFondoEditor_);
    colores->addRow(QStringLiteral("Muestra"), picMuestra_);
    auto* opciones = new QFormLayout(fraOpcPres_);
    opciones->addRow(QStringLiteral("Tamaño de fuente: "), cmbTamFuente_);
    opciones->addRow(QStringLiteral("Espacios de tabulación:"), txtTab_);
    opciones->addRow(chkScrollBar_);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    botones->addStretch();
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraColores_);
    izquierda->addWidget(fraOpcPres_);
    auto* capas = new QHBoxLayout(this);
    capas->addLayout(izquierda, 1);
    capas->addLayout(botones);

    // activated fires when the user picks a row, not on setCurrentIndex, so a handler can move
    // another list without setting off that list's handler. With currentIndexChanged, switching
    // the text type would write back into Colores_.
    connect(cmbTipoTexto_, &QComboBox::activated, this, &frmPresentar::cmbTipoTexto_Click);
    connect(cmbPrimerPlano_, &QComboBox::activated, this, &frmPresentar::cmbPrimerPlano_Click);
    connect(cmbFondo_, &QComboBox::activated, this, &frmPresentar::cmbFondo_Click);
    connect(cmbFondoEditor_, &QComboBox::activated, this, &frmPresentar::cmbFondoEditor_Click);
    connect(cmbTamFuente_, &QComboBox::activated, this, &frmPresentar::DibujaMuestra);
    connect(cmdAceptar_, &QPushButton::clicked, this, &frmPresentar::cmdAceptar_Click);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last: setCurrentIndex only takes effect once the lists have their rows.
    Form_Load();
}

void frmPresentar::Form_Load() {
    Cargado_ = false;
    cmbTipoTexto_->setCurrentIndex(0);
    // The mask keeps the index within the 16 rows: 7 stays 7, and 0x1F becomes 15.
    cmbFondoEditor_->setCurrentIndex(editor_.GetColorFondoEditor() & 0x0F);
    cmbPrimerPlano_->setCurrentIndex(editor_.GetColorLetra() & 0x0F);
    // The dialog opens on normal text, which has no background of its own, so this list mirrors
    // the editor background and is locked.
    cmbFondo_->setCurrentIndex(cmbFondoEditor_->currentIndex());
    cmbFondo_->setEnabled(false);
    // Turns the size into a list position: 9.75 rounds to 10 and gives index 4. Sizes outside the
    // list show as the nearest end, so 24 gives 18, which is clamped to 12, the row for size 18.
    const int tam = int(std::nearbyint(editor_.GetTamFuente())) - kTamMin;
    cmbTamFuente_->setCurrentIndex(std::clamp(tam, 0, kTamMax - kTamMin));
    chkScrollBar_->setChecked(editor_.GetScrollBars());
    txtTab_->setText(QString::number(editor_.GetEspTab()));
    LeeColores();
    Cargado_ = true;
    DibujaMuestra();
}

// Fills the pairs in the order of the cmbTipoTexto_ rows: normal, selected, comments. Entries 1
// and 5 both hold the editor background and must stay equal; only entry 3 is an independent
// background.
void frmPresentar::LeeColores() {
    Colores_ = {uint8_t(editor_.GetColorLetra()), uint8_t(editor_.GetColorFondoEditor()),
                uint8_t(editor_.GetColorLetraSel()), uint8_t(editor_.GetColorFondoSel()),
                uint8_t(editor_.GetColorComment()), uint8_t(editor_.GetColorFondoEditor())};
}

int frmPresentar::TipoTexto() const { return cmbTipoTexto_->currentIndex(); }

// Draws from what the controls show now, not from the editor, apart from the font family, which
// this dialog does not change.
void frmPresentar::DibujaMuestra() {
    if (!Cargado_) return;
    QFont fuente(editor_.GetFuente());
    // If the family is not installed, the hint makes Qt look for a typewriter-style substitute.
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setPointSize(cmbTamFuente_->currentText().toInt());
    picMuestra_->Dibuja(ColorPaleta(cmbFondoEditor_->currentIndex()), ColorPaleta(cmbFondo_->currentIndex()),
                        ColorPaleta(cmbPrimerPlano_->currentIndex()), fuente);
}

// Shows the colour pair of the newly chosen type. For type 1 the lists take entries 2 and 3, for
// type 2 entries 4 and 5. Edits made to the previous type are already in Colores_, so switching
// back and forth loses nothing.
void frmPresentar::cmbTipoTexto_Click() {
    if (!Cargado_) return;
    Cargado_ = false;
    const int t = TipoTexto();
    cmbFondo_->setEnabled(true);
    cmbPrimerPlano_->setCurrentIndex(Colores_[2 * t]);
    cmbFondo_->setCurrentIndex(Colores_[2 * t + 1]);
    // Sólo el texto seleccionado tiene fondo propio; los demás usan el del editor.
    if (t != 1) cmbFondo_->setEnabled(false);
    Cargado_ = true;
    DibujaMuestra();
}

void frmPresentar::cmbPrimerPlano_Click() {
    Colores_[2 * TipoTexto()] = uint8_t(cmbPrimerPlano_->currentIndex());
    DibujaMuestra();
}

// The list is enabled only for selected text, so a user's choice here lands in entry 2 * 1 + 1 =
// 3.
void frmPresentar::cmbFondo_Click() {
    Colores_[2 * TipoTexto() + 1] = uint8_t(cmbFondo_->currentIndex());
    DibujaMuestra();
}

// Normal text and comments share the editor background, so both of their entries change together.
// While selected text is showing, cmbFondo_ holds that type's own background and is left alone.
void frmPresentar::cmbFondoEditor_Click() {
    const int indice = cmbFondoEditor_->currentIndex();
    if (TipoTexto() != 1) cmbFondo_->setCurrentIndex(indice);
    Colores_[1] = Colores_[5] = uint8_t(indice);
    DibujaMuestra();
}

// Checks the tab width before calling any setter, so a rejected value applies nothing and the
// dialog stays open with the field selected for retyping.
void frmPresentar::cmdAceptar_Click() {
    const double v = NumeroInicial(AnsiDeQ(txtTab_->text()));
    // The limits apply before rounding: 0.6 and 32.4 are both refused, although they would round
    // to 1 and 32.
    if (v < 1 || v > 32) {
        MensajeExclamacion(this, TituloEjecutable(), QDeAnsi(Descripcion(Ajuste::EspTab).mensajeRango));
        txtTab_->selectAll();
        txtTab_->setFocus();
        return;
    }
    editor_.SetTamFuente(float(cmbTamFuente_->currentText().toInt()));
    editor_.SetEspTab(int32_t(std::nearbyint(v)));
    // Entries 1 and 5 need no setter of their own, because SetColorFondoEditor below covers both.
    editor_.SetColorLetra(Colores_[0]);
    editor_.SetScrollBars(chkScrollBar_->checkState() != Qt::Unchecked);
    editor_.SetColorLetraSel(Colores_[2]);
    editor_.SetColorFondoSel(Colores_[3]);
    editor_.SetColorComment(Colores_[4]);
    editor_.SetColorFondoEditor(cmbFondoEditor_->currentIndex());
    accept();
}

}  // namespace calquin

/*
 * Asks for the size, kind and seed of an exercise sheet, then turns the answer into text. The
 * dialog keeps no copy of the request: Pedido reads the widgets afresh on each call, and Acepta
 * closes the dialog only when that reading succeeds. HazHoja touches no widget; it works from the
 * finished request and returns the document text, plus an error if the optional page could not be
 * saved.
 */
#include "ui/frmHojaEjercicios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

namespace calquin {

namespace {

struct FilaTipo {
    const char* nombre;  // el de --tipo
    const char* texto;   // el del diálogo
};
// Each nombre travels as combo item data and comes back through LeeTipoEjercicio in Pedido, so a
// name that function rejects would leave Pedido empty. The first row is the one initially
// selected.
constexpr FilaTipo kTipos[] = {{"mixto", "Mixto (de todos)"},     {"potencia", "Potencias"},
                           {"producto", "Regla del producto"}, {"cociente", "Regla del cociente"},
                           {"cadena", "Regla de la cadena"},   {"implicita", "Implícitas"}};

}  // namespace

frmHojaEjercicios::frmHojaEjercicios(QWidget* padre, uint64_t semilla) : QDialog(padre) {
    setObjectName(QStringLiteral("HojaEjercicios"));
    setWindowTitle(QStringLiteral("Nueva hoja de ejercicios"));
    auto* columna = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    ejercicios_ = new QSpinBox(this);
    // The spin box enforces this range, so Pedido does not check the count again.
    ejercicios_->setRange(1, kMaxEjercicios);
    ejercicios_->setValue(10);
    tipo_ = new QComboBox(this);
    for (const FilaTipo& t : kTipos) tipo_->addItem(QString::fromUtf8(t.texto), QString::fromUtf8(t.nombre));
    // A text field, because QSpinBox works with int and could not hold every 64-bit seed.
    semilla_ = new QLineEdit(QString::number(semilla), this);
    semilla_->setToolTip(QStringLiteral("La misma semilla da la misma hoja en cualquier ordenador."));
    formulario->addRow(QStringLiteral("&Ejercicios:"), ejercicios_);
    formulario->addRow(QStringLiteral("&Tipo:"), tipo_);
    formulario->addRow(QStringLiteral("&Semilla:"), semilla_);
    columna->addLayout(formulario);
    html_ = new QCheckBox(QStringLiteral("Guardar también la hoja para imprimir, con las soluciones (&HTML)..."), this);
    columna->addWidget(html_);
    error_ = new QLabel(this);
    error_->setStyleSheet(QStringLiteral("color: #b3261e;"));
    error_->setWordWrap(true);
    error_->hide();
    columna->addWidget(error_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // Goes through Acepta, not straight to accept, so that a bad seed leaves the dialog open.
    connect(botones, &QDialogButtonBox::accepted, this, &frmHojaEjercicios::Acepta);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);
}

std::optional<PedidoHoja> frmHojaEjercicios::Pedido() const {
    auto semilla = LeeSemilla(semilla_->text().trimmed().toStdString());
    auto tipo = LeeTipoEjercicio(tipo_->currentData().toString().toStdString());
    if (!semilla || !tipo) return std::nullopt;
    return PedidoHoja{ejercicios_->value(), *semilla, *tipo, tipo_->currentData().toString(), html_->isChecked()};
}

void frmHojaEjercicios::Acepta() {
    if (!Pedido()) {
        error_->setText(QStringLiteral("La semilla ha de ser un número entero entre 0 y 18446744073709551615."));
        error_->show();
        semilla_->setFocus();
        semilla_->selectAll();
        return;
    }
    accept();
}

HojaHecha HazHoja(const PedidoHoja& p, const std::function<std::optional<QString>()>& pideRuta) {
    // Generated once and used for both outputs, so the page and the document carry the same
    // exercises.
    const auto ejercicios = GeneraEjercicios(p.ejercicios, p.semilla, p.tipo);
    HojaHecha h{DocumentoHoja(ejercicios, p.semilla, p.nombreTipo.toStdString()), {}};
    if (!p.conHtml) return h;
    const std::optional<QString> ruta = pideRuta();
    // Declining to choose a path is no failure: the document still comes back, with an empty
    // error.
    if (!ruta) return h;
    const std::string html = HojaHtml(ejercicios, p.semilla, p.nombreTipo.toStdString());
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
    // untouched.
    QSaveFile archivo(*ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(html.data(), static_cast<qint64>(html.size())) < 0 ||
        !archivo.commit())
        h.error = QStringLiteral("No se pudo guardar la hoja en «%1».").arg(*ruta);
    return h;
}

}  // namespace calquin

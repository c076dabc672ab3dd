/*
 * Shows a row with a slider and editable limits for each equation parameter, and keeps the values
 * apart from the widgets, in recordados_, by document and by name. Documento chooses the set of
 * values and Pon then builds rows from it, so a change of document needs a new Pon for the rows to
 * show it. Mueve and Rango write user changes into that set, emit Cambiados and restart a timer;
 * when it runs out, Guarda passes the set to the store. Valores reads the same set, so it is right
 * before anything is saved.
 */
#include "ui/SeccionParametros.h"

#include "base/TextoNumero.h"
#include "ui/TextoQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace calquin {

namespace {

// Lo que se escribe a mano: coma o punto, signo, "3." y exponente con E; lo que no cabe en un
// double (ni lo que se queda en 0 por pequeño) no vale.
std::optional<double> LeeNumero(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return ValorDeslizador(AnsiDeQ(t), {.signo = SignoNumero::MasYMenos, .exponenteD = false, .puntoFinal = true});
}

// For display only: the minus becomes the typographic one, also in the exponent, so -0.00001 shows
// as −1e−05.
QString Texto(double v) {
    QString t = QString::number(v, 'g', 8);
    t.replace(QLatin1Char('-'), QChar(0x2212));
    return t;
}

// Keeps the plain hyphen because Rango reads these fields back through LeeNumero, which changes
// nothing but the comma.
QString Campo(double v) { return QString::number(v, 'g', 8); }

}  // namespace

SeccionParametros::SeccionParametros(AlmacenAjustes* almacen, QWidget* padre) : QWidget(padre), almacen_(almacen) {
    // Each start() begins the 400 ms again, so a whole drag ends in one write, after its last
    // change.
    guardado_.setSingleShot(true);
    guardado_.setInterval(400);
    connect(&guardado_, &QTimer::timeout, this, &SeccionParametros::Guarda);
    setObjectName(QStringLiteral("Parametros"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Parámetros"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    columna->addWidget(titulo);
    rejilla_ = new QGridLayout;
    rejilla_->setColumnStretch(1, 1);
    columna->addLayout(rejilla_);
    aviso_ = new QLabel(this);
    aviso_->setObjectName(QStringLiteral("AvisoParametros"));
    aviso_->setWordWrap(true);
    aviso_->setStyleSheet(QStringLiteral("color: #b3261e;"));
    aviso_->hide();
    columna->addWidget(aviso_);
    hide();
}

SeccionParametros::~SeccionParametros() { SueltaAlmacen(); }

// The pending write has to come before the pointer is cleared, because Guarda goes through
// almacen_. The destructor calls this too, so closing within the 400 ms loses nothing.
void SeccionParametros::SueltaAlmacen() {
    if (guardado_.isActive()) Guarda();
    almacen_ = nullptr;
}

void SeccionParametros::Documento(const QString& clave) {
    if (clave == documento_) return;
    // Lo del documento anterior se guarda con su ruta, no con la del nuevo.
    if (guardado_.isActive()) Guarda();
    documento_ = clave;
    // A document already remembered is not read again: what was changed in this session wins over
    // what was stored. An empty key has no stored values, though its rows still keep theirs in
    // memory.
    if (clave.isEmpty() || recordados_.count(clave) != 0) return;
    auto& ajustes = recordados_[clave];
    for (auto& [nombre, a] : ParametrosRecordados(almacen_).Lee(clave.toStdString())) ajustes[nombre] = a;
}

void SeccionParametros::Renombra(const QString& antes, const QString& ahora) {
    // An empty «antes» is valid when the current document has no key yet: its values then pass to
    // the first one it gets.
    if (antes != documento_ || ahora == documento_ || ahora.isEmpty()) return;
    // The wait is dropped because Guarda runs below, already under the new key.
    guardado_.stop();
    recordados_[ahora] = recordados_[documento_];
    documento_ = ahora;
    Guarda();
}

// Runs from the timer and also directly, before documento_ or almacen_ changes; stopping the timer
// avoids a second write.
void SeccionParametros::Guarda() {
    guardado_.stop();
    auto documento = recordados_.find(documento_);
    if (documento_.isEmpty() || documento == recordados_.end()) return;
    // Primero los de la ecuación que se ve: si hay más de los que caben, éstos no se pierden.
    AjustesDeslizadores ajustes;
    for (const Fila& f : filas_)
        if (auto a = documento->second.find(f.nombre); a != documento->second.end()) ajustes.emplace_back(f.nombre, a->second);
    // Then the remaining names, skipping those already added. With b on screen and a, b, c
    // remembered, the order written is b, a, c.
    for (const auto& [nombre, a] : documento->second) {
        bool visto = false;
        for (const auto& [otro, _] : ajustes) visto = visto || otro == nombre;
        if (!visto) ajustes.emplace_back(nombre, a);
    }
    ParametrosRecordados(almacen_).Guarda(documento_.toStdString(), ajustes);
}

// Creates the entry with its default values the first time a name is seen. The reference stays
// good when other names are added, since a std::map does not move its elements.
SeccionParametros::Ajuste& SeccionParametros::AjusteDe(const std::string& nombre) {
    return recordados_[documento_][nombre];
}

void SeccionParametros::Pon(const std::vector<std::string>& nombres) {
    for (Fila& f : filas_) {
        // Deferred deletion, because Pon may be reached from a signal of one of these same
        // widgets. The three fields and their captions are children of «rango» and go with it.
        for (QWidget* w : std::initializer_list<QWidget*>{f.etiqueta, f.deslizador, f.valor, f.rango}) w->deleteLater();
    }
    filas_.clear();
    aviso_->hide();
    setVisible(!nombres.empty());
    if (nombres.empty()) return;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        // El rango va debajo: en una sola fila, con el panel estrecho, el deslizador no tenía sitio.
        auto* rango = new QWidget(this);
        Fila f{nombres[i], new QLabel(QDeAnsi(nombres[i]) + QStringLiteral(" ="), this), new QSlider(Qt::Horizontal, this),
               new QLabel(this), rango, new QLineEdit(rango), new QLineEdit(rango), new QLineEdit(rango)};
        f.deslizador->setObjectName(QStringLiteral("Deslizador_") + QDeAnsi(nombres[i]));
        f.valor->setMinimumWidth(f.valor->fontMetrics().horizontalAdvance(QStringLiteral("−0.000000")));
        auto* linea = new QHBoxLayout(rango);
        linea->setContentsMargins(0, 0, 0, 0);
        const char* rotulos[] = {"desde", "hasta", "paso"};
        QLineEdit* campos[] = {f.desde, f.hasta, f.paso};
        for (int c = 0; c < 3; ++c) {
            campos[c]->setMaximumWidth(campos[c]->fontMetrics().horizontalAdvance(QStringLiteral("−000.0000")));
            auto* rotulo = new QLabel(QString::fromUtf8(rotulos[c]), rango);
            rotulo->setBuddy(campos[c]);
            linea->addWidget(rotulo);
            linea->addWidget(campos[c]);
        }
        linea->addStretch(1);
        const Ajuste& a = AjusteDe(f.nombre);
        f.desde->setText(Campo(a.desde));
        f.hasta->setText(Campo(a.hasta));
        f.paso->setText(Campo(a.paso));
        // Each parameter takes two grid rows: the third (i = 2) has its slider in row 4 and its
        // limits in row 5.
        const int fila = 2 * static_cast<int>(i);
        rejilla_->addWidget(f.etiqueta, fila, 0);
        rejilla_->addWidget(f.deslizador, fila, 1);
        rejilla_->addWidget(f.valor, fila, 2);
        rejilla_->addWidget(f.rango, fila + 1, 1, 1, 2);
        // Must precede Coloca, which looks the row up in filas_. The connections capture the index
        // and not the Fila, since the vector may move its elements as it grows.
        filas_.push_back(f);
        connect(f.deslizador, &QSlider::valueChanged, this, [this, i](int p) { Mueve(i, p); });
        for (QLineEdit* e : {f.desde, f.hasta, f.paso}) connect(e, &QLineEdit::editingFinished, this, [this, i] { Rango(i); });
        Coloca(i);
    }
}

// El deslizador va por posiciones enteras: valor = desde + posición * paso.
void SeccionParametros::Coloca(std::size_t i) {
    Fila& f = filas_[i];
    const Ajuste& a = AjusteDe(f.nombre);
    // The small addend makes up for rounding: 0.3 / 0.1 gives 2.9999999999999996, and floor alone
    // would lose the last position.
    const int posiciones = static_cast<int>(std::floor((a.hasta - a.desde) / a.paso + 1e-9));
    // Without the blocker, setRange and setValue would call Mueve, which would overwrite the value
    // and emit Cambiados.
    const QSignalBlocker bloqueo(f.deslizador);
    f.deslizador->setRange(0, posiciones);
    // A value between two steps goes to the nearest position but is not changed: from 0 in steps
    // of 0.5, 1.2 puts the slider at 2 while the label still says 1.2.
    f.deslizador->setValue(static_cast<int>(std::lround((a.valor - a.desde) / a.paso)));
    f.valor->setText(Texto(a.valor));
}

void SeccionParametros::Mueve(std::size_t i, int posicion) {
    // Widgets from an earlier Pon live until their deferred deletion, so their index may no longer
    // exist.
    if (i >= filas_.size()) return;
    Ajuste& a = AjusteDe(filas_[i].nombre);
    // Always computed from «desde», so errors do not add up along a drag. Near zero, rounding to
    // 15 digits is not enough: -0.3 + 3*0.1 leaves about 5.6e-17, which is far below the step and
    // becomes 0.
    a.valor = a.desde + posicion * a.paso;
    // 0.1 * 3 no es 0.3: el valor es el que se ve (-5 + 67*0.1 da 1.7, no 1.7000000000000002).
    if (std::fabs(a.valor) < a.paso * 1e-9) a.valor = 0;
    else a.valor = QString::number(a.valor, 'g', 15).toDouble();
    filas_[i].valor->setText(Texto(a.valor));
    guardado_.start();
    emit Cambiados();
}

// The three fields are checked together: if one fails, all three return to the last accepted
// values and the adjustment is not touched. The limit on positions also keeps the conversion to
// int in Coloca within range.
void SeccionParametros::Rango(std::size_t i) {
    if (i >= filas_.size()) return;
    Fila& f = filas_[i];
    auto desde = LeeNumero(f.desde->text()), hasta = LeeNumero(f.hasta->text()), paso = LeeNumero(f.paso->text());
    Ajuste& a = AjusteDe(f.nombre);
    QString error;
    if (!desde || !hasta || !paso) error = QStringLiteral("Escriba números en «desde», «hasta» y «paso», por ejemplo -5, 5 y 0,1.");
    else if (!(*desde < *hasta)) error = QStringLiteral("«desde» ha de ser menor que «hasta».");
    else if (!(*paso > 0) || (*hasta - *desde) / *paso > kMaxPosicionesDeslizador)
        error = QStringLiteral("El paso ha de ser positivo y dar como mucho 100000 posiciones.");
    aviso_->setVisible(!error.isEmpty());
    aviso_->setText(error);
    if (!error.isEmpty()) {
        // Se vuelve a lo que valía.
        f.desde->setText(Campo(a.desde));
        f.hasta->setText(Campo(a.hasta));
        f.paso->setText(Campo(a.paso));
        return;
    }
    // editingFinished also arrives when focus leaves a field that was not edited; that must
    // neither recalculate nor save.
    if (a.desde == *desde && a.hasta == *hasta && a.paso == *paso) return;
    a.desde = *desde;
    a.hasta = *hasta;
    a.paso = *paso;
    // If «hasta» drops to 3, a value of 4 becomes 3. std::clamp requires ordered limits, which the
    // check above ensures.
    a.valor = std::clamp(a.valor, a.desde, a.hasta);
    Coloca(i);
    guardado_.start();
    emit Cambiados();
}

Parametros SeccionParametros::Valores() const {
    Parametros p;
    // Looked up with find and not AjusteDe, which would create entries and cannot be used in a
    // const method. A name without an entry gives the default value; the order is that of the
    // rows.
    auto documento = recordados_.find(documento_);
    for (const Fila& f : filas_) {
        double valor = Ajuste{}.valor;
        if (documento != recordados_.end())
            if (auto a = documento->second.find(f.nombre); a != documento->second.end()) valor = a->second.valor;
        p.push_back({f.nombre, valor});
    }
    return p;
}

// Null if no row has that name; the pointer stops being useful at the next Pon, which discards the
// rows.
QSlider* SeccionParametros::Deslizador(const QString& nombre) const {
    for (const Fila& f : filas_)
        if (QDeAnsi(f.nombre) == nombre) return f.deslizador;
    return nullptr;
}

}  // namespace calquin

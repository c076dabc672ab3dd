#include "ui/ImpresionSolucion.h"

#include "resultado/Explicacion.h"
#include "resultado/TextoExplicacion.h"
#include "ui/FormulaDibujada.h"
#include "ui/ImpresionGuion.h"
#include "ui/MetricaFormulaQt.h"
#include "ui/TextoQt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace calquin {

namespace {

constexpr double kPuntosTexto = 10;
constexpr double kPuntosApartado = 12;
constexpr double kPuntosTitulo = 15;
// Como en el panel: la fórmula, algo mayor que el texto que la rodea.
constexpr double kEscalaFormula = 1.35;
// La gráfica no pasa de media página: el resto de la solución sigue en la misma.
constexpr double kAltoGrafica = 0.5;
// Una fórmula ancha se reduce hasta la mitad; más, ya no se lee en el papel.
constexpr double kEscalaMinima = 0.5;

QFont Letra(double puntos, bool negrita) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Lo que va junto en el papel: un texto (partido en filas si no cabe) y debajo, si la hay, su
// fórmula o la gráfica. Un apartado no se queda solo al pie de una página.
struct Unidad {
    QString texto;
    QFont letra = Letra(kPuntosTexto, false);
    bool pegada = false;  // sigue a la anterior sin espacio entre ellas
    std::optional<Formula> formula;
    bool grafica = false;
    bool apartado = false;
    // Medidas en píxeles del papel, una vez compuesta.
    double altoTexto = 0, altoDibujo = 0, escala = 1, antes = 0;
    double Alto() const { return antes + altoTexto + altoDibujo; }
};

class Composicion {
public:
    Composicion(QPrinter& impresora, const Explicacion& e, const QByteArray& svg)
        : impresora_(impresora), e_(e), pagina_(impresora.pageLayout().paintRectPixels(impresora.resolution())) {
        const QFontMetricsF medidas(Letra(kPuntosTexto, false), &impresora_);
        linea_ = medidas.lineSpacing();
        sangria_ = linea_ * 1.5;
        tamFormula_ = medidas.height() * kEscalaFormula;
        if (!svg.isEmpty()) {
            grafica_ = std::make_unique<QSvgRenderer>(svg);
            if (!grafica_->isValid() || grafica_->defaultSize().isEmpty()) grafica_.reset();
        }
        Llena();
        Mide();
    }

    // Imprime las unidades página a página, con la cabecera de los guiones.
    QString Imprime() {
        // Primero dónde cae cada una, para poder decir «Página N de M» desde la primera.
        const double cabecera = 2 * linea_;
        std::vector<std::pair<int, double>> sitio(unidades_.size());
        int pagina = 0;
        double y = cabecera;
        for (std::size_t i = 0; i < unidades_.size(); ++i) {
            const Unidad& u = unidades_[i];
            double necesita = u.Alto();
            if (u.apartado && i + 1 < unidades_.size()) necesita += unidades_[i + 1].Alto();
            if (y > cabecera && y + necesita > pagina_.height()) {
                ++pagina;
                y = cabecera;
            }
            // Arriba de una página nueva sobra el espacio que la separaba de la anterior.
            sitio[i] = {pagina, y == cabecera ? y - u.antes : y};
            y = sitio[i].second + u.Alto();
        }
        const int paginas = pagina + 1;

        QPainter p;
        if (!p.begin(&impresora_)) return QStringLiteral("No se pudo empezar a imprimir en la impresora elegida");
        const QColor tinta(Qt::black);
        for (int n = 0; n < paginas; ++n) {
            if (n > 0) impresora_.newPage();
            p.setFont(Letra(kPuntosTexto, false));
            p.setPen(tinta);
            DibujaCabecera(p, pagina_.width(), linea_, impresora_.docName(), n + 1, paginas);
            for (std::size_t i = 0; i < unidades_.size(); ++i)
                if (sitio[i].first == n) Dibuja(p, unidades_[i], sitio[i].second, tinta);
        }
        return p.end() ? QString() : QStringLiteral("La impresora no aceptó el documento");
    }

private:
    void Texto(QString texto, double puntos = kPuntosTexto, bool negrita = false) {
        Unidad u;
        u.texto = std::move(texto);
        u.letra = Letra(puntos, negrita);
        unidades_.push_back(std::move(u));
    }
    void Apartado(const QString& titulo) {
        Texto(titulo, kPuntosApartado, true);
        unidades_.back().apartado = true;
    }
    // Falso si la fórmula no cabía dibujada y va escrita.
    bool ConFormula(QString rotulo, const FilaExplicacion& fila, bool negrita = false) {
        Unidad u;
        u.texto = std::move(rotulo);
        u.letra = Letra(kPuntosTexto, negrita);
        Formula f = DisponeFila(e_, fila, MetricaFormulaQt(&impresora_), tamFormula_);
        // Reducida más de la cuenta no se leería: entonces va escrita en el lenguaje del guion.
        if (f.ancho * kEscalaMinima <= pagina_.width() - sangria_) {
            u.formula = std::move(f);
            unidades_.push_back(std::move(u));
            return true;
        }
        unidades_.push_back(std::move(u));
        Codigo(QDeAnsi(TextoFormula(e_, *fila.izquierda) + " = " + TextoFormula(e_, *fila.derecha)));
        return false;
    }

    // Texto del guion en letra de paso fijo. No tiene espacios: se parte por columnas, cada
    // fila por su lado, y uno largo sigue en la página siguiente.
    void Codigo(const QString& codigo) {
        QFont fija(QStringLiteral("DejaVu Sans Mono"));
        fija.setStyleHint(QFont::TypeWriter);
        fija.setPointSizeF(kPuntosTexto);
        const int columnas =
            std::max(1, int(pagina_.width() / QFontMetricsF(fija, &impresora_).horizontalAdvance(QLatin1Char('M'))));
        for (qsizetype desde = 0; desde < codigo.size(); desde += columnas) {
            Texto(codigo.mid(desde, columnas));
            unidades_.back().letra = fija;
            unidades_.back().pegada = desde > 0;
        }
    }

    // Las mismas partes y en el mismo orden que la página exportada.
    void Llena() {
        Texto(QString::fromUtf8("Soluci\xC3\xB3n paso a paso"), kPuntosTitulo, true);
        const std::vector<FilaExplicacion> filas = FilasExplicacion(e_);
        // escrito: el resultado ya salió en el lenguaje del guion, por no caber dibujado.
        bool derivada = false, pasos = false, resultado = false, escrito = false;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const FilaExplicacion& f = filas[i];
            const bool formula = f.izquierda && f.derecha;
            if (i == 0) {
                Apartado(QString::fromUtf8("Ecuaci\xC3\xB3n"));
                if (formula) ConFormula(QString(), f);
                continue;
            }
            if (!formula) {
                Texto(QDeAnsi(f.rotulo));
            } else if (!derivada) {
                derivada = true;
                ConFormula(QDeAnsi(f.rotulo) + QStringLiteral(":"), f);
            } else if (f.paso) {
                if (!pasos) {
                    pasos = true;
                    Apartado(e_.Nivel() == NivelExplicacion::Breve ? QStringLiteral("Pasos (breve)")
                                                                   : QStringLiteral("Pasos (detallada)"));
                }
                ConFormula(RotuloPartible(QDeAnsi(f.rotulo)) + QStringLiteral(":"), f, true);
            } else {
                if (!resultado) {
                    resultado = true;
                    Apartado(QStringLiteral("Resultado"));
                }
                const bool dibujada =
                    ConFormula((f.rotulo.empty() ? QStringLiteral("Simplificado") : QDeAnsi(f.rotulo)) + QStringLiteral(":"), f);
                if (f.rotulo.empty()) escrito = !dibujada;
            }
        }
        // El resultado para copiarlo a un guion.
        if (!escrito) {
            const FormulaPaso final{e_.Resultado(), {}};
            Texto(QStringLiteral("En el lenguaje del guion:"));
            Codigo(QDeAnsi("d" + e_.VarDep() + "/d" + e_.VarInd() + " = " + TextoFormula(e_, final)));
        }
        const QString comprobacion = QDeAnsi(e_.Panel().Comprobacion().mensaje);
        if (!comprobacion.isEmpty()) {
            Apartado(QString::fromUtf8("Comprobaci\xC3\xB3n"));
            Texto(comprobacion);
        }
        if (grafica_) {
            Apartado(QString::fromUtf8("Gr\xC3\xA1" "fica"));
            Unidad u;
            u.grafica = true;
            unidades_.push_back(std::move(u));
        }
    }

    void Mide() {
        const double ancho = pagina_.width();
        for (std::size_t i = 0; i < unidades_.size(); ++i) {
            Unidad& u = unidades_[i];
            if (i > 0 && !u.pegada) u.antes = linea_ * (u.apartado ? 0.9 : 0.35);
            if (!u.texto.isEmpty()) {
                const QFontMetricsF m(u.letra, &impresora_);
                u.altoTexto = m.boundingRect(QRectF(0, 0, ancho, 1e9), Qt::TextWordWrap, u.texto).height();
            }
            if (u.formula) {
                // Una fórmula más ancha que el papel se reduce entera: partida no se leería.
                const double disponible = ancho - sangria_;
                u.escala = u.formula->ancho > disponible ? disponible / u.formula->ancho : 1.0;
                u.altoDibujo = (u.formula->ascenso + u.formula->descenso) * u.escala + linea_ * 0.3;
            } else if (u.grafica) {
                const QSizeF tam = grafica_->defaultSize();
                u.escala = std::min(ancho / tam.width(), pagina_.height() * kAltoGrafica / tam.height());
                u.altoDibujo = tam.height() * u.escala;
            }
        }
    }

    void Dibuja(QPainter& p, const Unidad& u, double y, const QColor& tinta) {
        y += u.antes;
        if (!u.texto.isEmpty()) {
            p.setFont(u.letra);
            p.setPen(tinta);
            p.drawText(QRectF(0, y, pagina_.width(), u.altoTexto), Qt::TextWordWrap, u.texto);
            y += u.altoTexto;
        }
        if (u.formula) {
            p.save();
            p.translate(sangria_, y + linea_ * 0.15);
            p.scale(u.escala, u.escala);
            DibujaFormula(p, QPointF(0, u.formula->ascenso), *u.formula, tinta);
            p.restore();
        } else if (u.grafica) {
            const QSizeF tam = grafica_->defaultSize() * u.escala;
            grafica_->render(&p, QRectF(QPointF((pagina_.width() - tam.width()) / 2, y), tam));
        }
    }

    QPrinter& impresora_;
    const Explicacion& e_;
    QRectF pagina_;
    double linea_ = 0, sangria_ = 0, tamFormula_ = 0;
    std::unique_ptr<QSvgRenderer> grafica_;
    std::vector<Unidad> unidades_;
};

}  // namespace

QString RotuloPartible(const QString& rotulo) {
    const QString marca = QStringLiteral(" con u = ");
    QString r;
    qsizetype desde = 0;
    for (qsizetype u = rotulo.indexOf(marca); u >= 0; u = rotulo.indexOf(marca, desde)) {
        r += rotulo.mid(desde, u + marca.size() - desde);
        desde = u + marca.size();
        // Hasta la coma de la regla siguiente, fuera de paréntesis, o el final.
        int hondo = 0;
        for (; desde < rotulo.size(); ++desde) {
            const QChar c = rotulo[desde];
            if (c == QLatin1Char('(')) ++hondo;
            if (c == QLatin1Char(')')) --hondo;
            if (hondo == 0 && c == QLatin1Char(',')) break;
            const QChar antes = r.isEmpty() ? QChar() : r.back();
            // Binaria si sigue a un operando; la de un exponente («1E-5») no se toca.
            const bool operando = antes.isLetterOrNumber() || antes == QLatin1Char(')') || antes == QLatin1Char('.');
            const bool exponente = r.size() >= 2 && (antes == QLatin1Char('E') || antes == QLatin1Char('e')) &&
                                   r[r.size() - 2].isDigit();
            if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && operando && !exponente) {
                r += QLatin1Char(' ');
                r += c;
                r += QLatin1Char(' ');
            } else {
                r += c;
            }
        }
    }
    return r + rotulo.mid(desde);
}

QString ImprimeSolucion(QPrinter& impresora, const Explicacion& e, const QByteArray& svg) {
    if (!e.Valida()) return QString::fromUtf8("No hay ninguna soluci\xC3\xB3n que imprimir.");
    return Composicion(impresora, e, svg).Imprime();
}

}  // namespace calquin

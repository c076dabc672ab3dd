// Diálogo "Nueva hoja de ejercicios": cuántos, de qué tipo y con qué semilla; la hoja va a un documento nuevo.
#pragma once

#include "resultado/HojaEjercicios.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace calquin {

struct PedidoHoja {
    int ejercicios = 10;
    uint64_t semilla = 0;
    TipoEjercicio tipo = TipoEjercicio::Mixto;
    QString nombreTipo = QStringLiteral("mixto");
    bool conHtml = false;  // guardar también la hoja para imprimir
};

class frmHojaEjercicios : public QDialog {
    Q_OBJECT
public:
    // semilla: la que se propone (la cambia el usuario para repetir una hoja ya repartida).
    frmHojaEjercicios(QWidget* padre, uint64_t semilla);

    // Lo pedido si se acepta con valores válidos.
    std::optional<PedidoHoja> Pedido() const;
    void Acepta();  // el botón Aceptar: comprueba y cierra, o dice qué falta

    QSpinBox* Ejercicios() const { return ejercicios_; }
    QLineEdit* Semilla() const { return semilla_; }
    QComboBox* Tipo() const { return tipo_; }
    QCheckBox* ConHtml() const { return html_; }
    QLabel* Error() const { return error_; }

private:
    QSpinBox* ejercicios_;
    QLineEdit* semilla_;
    QComboBox* tipo_;
    QCheckBox* html_;
    QLabel* error_;
};

// Lo que hace "Archivo > Nueva hoja de ejercicios..." con lo pedido: las ecuaciones, el texto
// del documento nuevo y, si se pidió, la página; pideRuta elige dónde guardarla. Devuelve el
// texto para el documento (Windows-1252) y, si algo falló al guardar, el motivo.
struct HojaHecha {
    std::string documento;
    QString error;
};
HojaHecha HazHoja(const PedidoHoja& p, const std::function<std::optional<QString>()>& pideRuta);

}  // namespace calquin

// Deslizadores del panel para los parámetros de la ecuación (a, b en y = a*Sen(b*x)), con su rango y su paso.
#pragma once

#include "resultado/Parametros.h"
#include "resultado/ParametrosRecordados.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;

namespace calquin {

class SeccionParametros : public QWidget {
    Q_OBJECT
public:
    // Con almacén, los valores de un documento guardado siguen ahí al volver a abrir el programa.
    explicit SeccionParametros(AlmacenAjustes* almacen = nullptr, QWidget* padre = nullptr);
    ~SeccionParametros() override;

    // Los valores se recuerdan por documento y por nombre: al volver a derivar siguen ahí.
    void Documento(const QString& clave);
    // Si es el de ahora, el documento pasa a llamarse así, con sus valores.
    void Renombra(const QString& antes, const QString& ahora);
    // Guarda lo pendiente y deja de usar el almacén (se destruye antes que el panel).
    void SueltaAlmacen();
    // Una fila por nombre (Windows-1252); sin nombres la sección se oculta.
    void Pon(const std::vector<std::string>& nombres);
    Parametros Valores() const;

    // Deslizador de un nombre, para las pruebas.
    QSlider* Deslizador(const QString& nombre) const;

signals:
    void Cambiados();

public:
    using Ajuste = AjusteDeslizador;

private:
    struct Fila {
        std::string nombre;
        QLabel* etiqueta;
        QSlider* deslizador;
        QLabel* valor;
        QWidget* rango;  // la línea de «desde», «hasta» y «paso»
        QLineEdit *desde, *hasta, *paso;
    };
    void Mueve(std::size_t i, int posicion);
    void Rango(std::size_t i);
    void Coloca(std::size_t i);
    Ajuste& AjusteDe(const std::string& nombre);
    void Guarda();

    AlmacenAjustes* almacen_;
    // Mover un deslizador cambia mucho el valor: se guarda al pararse.
    QTimer guardado_;

    QGridLayout* rejilla_;
    QLabel* aviso_;
    std::vector<Fila> filas_;
    QString documento_;
    std::map<QString, std::map<std::string, Ajuste>> recordados_;
};

}  // namespace calquin

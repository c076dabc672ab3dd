// Deslizadores del panel para los parámetros de la ecuación (a, b en y = a*Sen(b*x)), con su rango y su paso.
#pragma once

#include "resultado/Parametros.h"

#include <QString>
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
    explicit SeccionParametros(QWidget* padre = nullptr);

    // Los valores se recuerdan por documento y por nombre: al volver a derivar siguen ahí.
    void Documento(const QString& clave);
    // Una fila por nombre (Windows-1252); sin nombres la sección se oculta.
    void Pon(const std::vector<std::string>& nombres);
    Parametros Valores() const;

    // Deslizador de un nombre, para las pruebas.
    QSlider* Deslizador(const QString& nombre) const;

signals:
    void Cambiados();

public:
    struct Ajuste {
        double valor = 1, desde = -5, hasta = 5, paso = 0.1;
    };

private:
    struct Fila {
        std::string nombre;
        QLabel* etiqueta;
        QSlider* deslizador;
        QLabel* valor;
        QLineEdit *desde, *hasta, *paso;
    };
    void Mueve(std::size_t i, int posicion);
    void Rango(std::size_t i);
    void Coloca(std::size_t i);
    Ajuste& AjusteDe(const std::string& nombre);

    QGridLayout* rejilla_;
    QLabel* aviso_;
    std::vector<Fila> filas_;
    QString documento_;
    std::map<QString, std::map<std::string, Ajuste>> recordados_;
};

}  // namespace calquin

// Submenú "Archivos recientes": los últimos guiones abiertos o guardados, guardados en los ajustes.
#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

namespace calquin {

class AlmacenAjustes;

class ArchivosRecientes : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaximo = 8;

    // Lee la lista del almacén (puede no haberlo) y la muestra en el menú, que es suyo.
    ArchivosRecientes(AlmacenAjustes* almacen, QMenu* menu);

    // El primero es el más reciente; una ruta que ya estaba sube al principio.
    void Anota(const QString& ruta);
    void Quita(const QString& ruta);
    void Vacia();
    const QStringList& Lista() const { return lista_; }

signals:
    void Elegido(const QString& ruta);

private:
    void Guarda();
    void Rehace();

    AlmacenAjustes* almacen_;
    QMenu* menu_;
    QStringList lista_;
};

}  // namespace calquin

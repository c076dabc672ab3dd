/*
 * Keeps a short list of paths in step with a settings store and a menu. Anota, Quita and Vacia
 * change the list in memory and then go through Guarda, which rewrites the stored slots and has
 * Rehace build the menu again from nothing. The constructor goes the other way, from store to list
 * to menu. Choosing an entry just emits Elegido and leaves the list as it was.
 */
#include "ui/ArchivosRecientes.h"

#include "editor/AlmacenAjustes.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace calquin {

namespace {

constexpr std::string_view kSeccion = "Recientes";

// Slots count from 1 in the store: index 0 is "Archivo1" and index 7 "Archivo8".
std::string Clave(int i) { return "Archivo" + std::to_string(i + 1); }

// El almacén guarda texto de un byte; una ruta puede llevar cualquier carácter.
std::string Codifica(const QString& ruta) { return QUrl::toPercentEncoding(ruta, "/").toStdString(); }
QString Decodifica(const std::string& valor) { return QUrl::fromPercentEncoding(QByteArray::fromStdString(valor)); }

}  // namespace

ArchivosRecientes::ArchivosRecientes(AlmacenAjustes* almacen, QMenu* menu) : QObject(menu), almacen_(almacen), menu_(menu) {
    menu_->setToolTipsVisible(true);
    // Empty and repeated slots are skipped, so gaps close up while the order is kept.
    if (almacen_ != nullptr)
        for (int i = 0; i < kMaximo; ++i)
            if (const QString ruta = Decodifica(almacen_->Lee(kSeccion, Clave(i), "")); !ruta.isEmpty() && !lista_.contains(ruta))
                lista_ << ruta;
    Rehace();
}

void ArchivosRecientes::Anota(const QString& ruta) {
    if (ruta.isEmpty()) return;
    lista_.removeAll(ruta);
    lista_.prepend(ruta);
    while (lista_.size() > kMaximo) lista_.removeLast();
    Guarda();
}

void ArchivosRecientes::Quita(const QString& ruta) {
    // An unknown path touches neither the store nor the menu.
    if (lista_.removeAll(ruta) > 0) Guarda();
}

void ArchivosRecientes::Vacia() {
    lista_.clear();
    Guarda();
}

void ArchivosRecientes::Guarda() {
    // Unused slots are overwritten with empty text; otherwise, after going from three paths to
    // two, the third would return at the next start.
    if (almacen_ != nullptr)
        for (int i = 0; i < kMaximo; ++i) almacen_->Escribe(kSeccion, Clave(i), i < lista_.size() ? Codifica(lista_[i]) : "");
    Rehace();
}

void ArchivosRecientes::Rehace() {
    // Las acciones se borran luego: quizá es una de ellas la que ha llamado hasta aquí.
    for (QAction* vieja : menu_->actions()) {
        // Deletion is deferred, so without this the old entries would still show beside the new
        // ones.
        menu_->removeAction(vieja);
        vieja->deleteLater();
    }
    for (int i = 0; i < lista_.size(); ++i) {
        const QString& ruta = lista_[i];
        // El nombre con su número de acceso; un "&" del nombre se escribe doble para que se vea.
        QString nombre = QFileInfo(ruta).fileName();
        nombre.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* accion = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(nombre));
        accion->setObjectName(QStringLiteral("Reciente%1").arg(i + 1));
        accion->setToolTip(ruta);
        accion->setStatusTip(ruta);
        // The lambda holds its own copy of the path, so it doesn't depend on the list, which may
        // change before the click.
        connect(accion, &QAction::triggered, this, [this, ruta] { emit Elegido(ruta); });
    }
    menu_->addSeparator();
    QAction* vaciar = menu_->addAction(QStringLiteral("&Vaciar la lista"));
    vaciar->setObjectName(QStringLiteral("VaciarRecientes"));
    vaciar->setEnabled(!lista_.isEmpty());
    connect(vaciar, &QAction::triggered, this, &ArchivosRecientes::Vacia);
    menu_->setEnabled(!lista_.isEmpty());
}

}  // namespace calquin

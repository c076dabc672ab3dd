#include "ui/LienzoEditor.h"

#include "ui/TextoQt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace calquin {

int CodigoTecla(int teclaQt) {
    switch (teclaQt) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_F1: return 112;
        default: return 0;
    }
}

int EstadoMayus(Qt::KeyboardModifiers modificadores) {
    int estado = 0;
    if (modificadores & Qt::ShiftModifier) estado |= 1;
    if (modificadores & Qt::ControlModifier) estado |= 2;
    if (modificadores & Qt::AltModifier) estado |= 4;
    return estado;
}

int BotonRaton(Qt::MouseButtons botones) {
    int boton = 0;
    if (botones & Qt::LeftButton) boton |= 1;
    if (botones & Qt::RightButton) boton |= 2;
    if (botones & Qt::MiddleButton) boton |= 4;
    return boton;
}

LienzoEditor::LienzoEditor(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("picEdit"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
}

void LienzoEditor::PonFondo(const QColor& color) {
    fondo_ = color;
    Limpia();
}

void LienzoEditor::Limpia() {
    imagen_.fill(fondo_);
    update();
}

void LienzoEditor::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    p.setClipRegion(evento->region());
    p.drawImage(QPointF(0, 0), imagen_);
}

void LienzoEditor::resizeEvent(QResizeEvent*) {
    // La imagen nueva empieza limpia: el repintado que sigue al cambio de tamaño la llena.
    // En pantallas de alta densidad tiene más puntos, pero se dibuja en las mismas unidades.
    const qreal densidad = devicePixelRatioF();
    imagen_ = QImage(size().expandedTo(QSize(1, 1)) * densidad, QImage::Format_RGB32);
    imagen_.setDevicePixelRatio(densidad);
    imagen_.fill(fondo_);
    emit Resize();
}

void LienzoEditor::keyPressEvent(QKeyEvent* evento) {
    const int mayus = EstadoMayus(evento->modifiers());
    emit KeyDown(CodigoTecla(evento->key()), mayus);
    // Supr también trae texto (el carácter 127), pero no es una tecla que escriba; Alt o Ctrl
    // con una tecla es un atajo, no un carácter (Ctrl+Alt sí escribe: así llega AltGr a veces).
    const QString texto = evento->text();
    if (texto.isEmpty() || texto == QStringLiteral("\x7f")) return;
    const bool alt = evento->modifiers() & Qt::AltModifier, ctrl = evento->modifiers() & Qt::ControlModifier;
    if (alt != ctrl) return;
    // Un "?" en lugar de lo tecleado sería un cambio que nadie ha pedido.
    if (const QString sinForma = SinFormaDeUnByte(texto); !sinForma.isEmpty()) {
        emit CaracteresSinForma(sinForma);
        return;
    }
    for (unsigned char c : AnsiDeQ(texto))
        if (c >= 32) emit KeyPress(c);
}

void LienzoEditor::mousePressEvent(QMouseEvent* evento) {
    const auto pos = evento->position();
    emit MouseDown(BotonRaton(evento->button()), EstadoMayus(evento->modifiers()), float(pos.x()), float(pos.y()));
}

void LienzoEditor::mouseMoveEvent(QMouseEvent* evento) {
    const auto pos = evento->position();
    emit MouseMove(BotonRaton(evento->buttons()), EstadoMayus(evento->modifiers()), float(pos.x()), float(pos.y()));
}

void LienzoEditor::mouseReleaseEvent(QMouseEvent* evento) {
    const auto pos = evento->position();
    emit MouseUp(BotonRaton(evento->button()), EstadoMayus(evento->modifiers()), float(pos.x()), float(pos.y()));
}

void LienzoEditor::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) emit DblClick();
}

void LienzoEditor::wheelEvent(QWheelEvent* evento) { emit Rueda(evento); }

void LienzoEditor::focusInEvent(QFocusEvent*) { emit GotFocus(); }

void LienzoEditor::focusOutEvent(QFocusEvent*) { emit LostFocus(); }

// Tab y Mayús+Tab son del editor, no pasan el foco a otro control.
bool LienzoEditor::focusNextPrevChild(bool) { return false; }

}  // namespace calquin

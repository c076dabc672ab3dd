// Preparación de la aplicación: avisos del núcleo en un cuadro y botones en castellano.
#include "Cuadros.h"

#include "lexer/Aviso.h"
#include "ui/Mensajes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace calquin {
namespace {

TEST(Arranque, LosAvisosDelNucleoSalenEnUnCuadroConExclamacion) {
    prueba::Cuadros cuadros;
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // unsplit, the a, d and e of adePC would join \xF1.
    Avisa(".AnaLex.A\xF1" "adePC", "Operador duplicado");
    ASSERT_EQ(cuadros.Vistos().size(), 1u);
    EXPECT_EQ(cuadros.Vistos()[0].Titulo, QStringLiteral("Calquin.AnaLex.AñadePC"));
    EXPECT_EQ(cuadros.Vistos()[0].Texto, QStringLiteral("Operador duplicado"));
    EXPECT_EQ(cuadros.Vistos()[0].Icono, QMessageBox::Warning);
}

TEST(Arranque, LaPreguntaTieneLosBotonesEnCastellano) {
    QStringList botones;
    Respuesta respuesta = Respuesta::Si;
    // The question blocks until it is answered, so this is queued beforehand and runs inside the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* cuadro = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(cuadro, nullptr);
        // The & that marks the keyboard mnemonic is removed so that only the visible caption is
        // compared.
        for (auto boton : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            botones << cuadro->button(boton)->text().remove(QLatin1Char('&'));
        cuadro->button(QMessageBox::No)->click();
    });
    // respuesta starts as Si, so No can only come from this call.
    respuesta = PreguntaSiNoCancelar(nullptr, TituloAplicacion(), QStringLiteral("¿Seguir?"));
    EXPECT_EQ(respuesta, Respuesta::No);
    EXPECT_EQ(botones, (QStringList{QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")}));
}

}  // namespace
}  // namespace calquin

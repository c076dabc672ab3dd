// Arranque de las pruebas de la ventana: una QApplication sin pantalla para todas.
#include "ui/Arranque.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    calquin::PreparaAplicacion(app);
    return RUN_ALL_TESTS();
}

// Pruebas del aviso de a^b^c sin paréntesis: qué cuenta como cadena y dónde se señala.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "EditorPrueba.h"
#include "editor/CadenaPotencias.h"

using namespace calquin;

namespace {

TEST(CadenaPotencias, ReconoceLasCadenasSinParentesis) {
    struct Caso {
        const char* texto;
        std::optional<Posicion> donde;
    };
    const Caso casos[] = {
        {"y = 2^3^2", Posicion{0, 7}},
        {"y = e^-x^2", Posicion{0, 8}},
        {"y = x^(1/2)^3", Posicion{0, 11}},
        {"y = Sin(x)^2^3", Posicion{0, 12}},
        {"'nota\r\ny = x ^ 2 ^ 3", Posicion{1, 10}},
        {"y = x^2 _\r\n ^3", Posicion{1, 1}},
        {"y = (2^3)^2", std::nullopt},
        {"y = 2^(3^2)", std::nullopt},
        {"y = x^2*y^3", std::nullopt},
        {"y = x^2 - x^3 + 2^-x", std::nullopt},
        {"y = 1E-5^2", std::nullopt},
        // Un número con exponente es un solo operando, con E o con D; el nombre x2E no lo es.
        {"y = x^1E-5^2", Posicion{0, 10}},
        {"y = x^1.5e+3^2", Posicion{0, 12}},
        {"y = x^1D-5^2", Posicion{0, 10}},
        {"y = x^.5^2", Posicion{0, 8}},
        {"y = 2^x2E-1^2", std::nullopt},
        {"y = x_1^2^3", Posicion{0, 9}},
        {"y = \xF1^2^3", Posicion{0, 7}},
        {"y = x^2 ' x^2^3 en un comentario", std::nullopt},
        {"y = x^2\r\n'dy_dx-(2*x^(2-1)^1) = 0 -->", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(CadenaDePotencias(c.texto), c.donde) << c.texto;
}

class AvisoPotencias : public EditorPrueba {};

// Al escribir la cadena se avisa una vez en la barra de estado, no en cada tecla.
TEST_F(AvisoPotencias, SeAvisaAlEscribirLaCadena) {
    Teclea("y = 2^3");
    EXPECT_TRUE(vista.Avisos.empty());
    Teclea("^2");
    ASSERT_EQ(vista.Avisos.size(), 1u);
    EXPECT_EQ(vista.Avisos[0], kAvisoCadenaPotencias);
    Teclea("+1");
    EXPECT_EQ(vista.Avisos.size(), 1u);
    // Con los paréntesis ya no hay cadena; si vuelve, se vuelve a avisar.
    Carga("y = 2^(3");
    ed.MueveCursor(0, 8);
    Teclea("^2)");
    EXPECT_EQ(vista.Avisos.size(), 1u);
    Teclea("^4");
    EXPECT_EQ(vista.Avisos.size(), 2u);
}

// Lo pegado y lo abierto se miran enteros: la cadena puede no estar en la línea del cursor.
TEST_F(AvisoPotencias, SeAvisaAlPegarYAlAbrir) {
    vista.Portapapeles = "y = 2^x^2\r\n' fin";
    ed.Pegar_Click();
    EXPECT_EQ(vista.Avisos, std::vector<std::string>{std::string(kAvisoCadenaPotencias)});

    char plantilla[] = "/tmp/calquin-potencias-XXXXXX";
    const int fd = ::mkstemp(plantilla);
    ASSERT_GE(fd, 0);
    const std::string bytes = "' nota\ny = e^-x^2\n";
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    vista.Avisos.clear();
    vista.Respuestas = {RespuestaMensaje::No};
    EXPECT_TRUE(ed.AbreArchivo(plantilla));
    ::unlink(plantilla);
    EXPECT_EQ(vista.Avisos, std::vector<std::string>{std::string(kAvisoCadenaPotencias)});
}

}  // namespace

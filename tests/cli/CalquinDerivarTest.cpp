// calquin-derivar como lo usa quien lo llama: argumentos, entrada, salida y código de salida.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Resultado {
    int codigo = -1;
    std::string salida;
    std::string errores;
};

class CalquinDerivar : public ::testing::Test {
protected:
    void SetUp() override {
        char plantilla[] = "/tmp/calquin-derivar-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Archivo(const std::string& nombre, const std::string& bytes) {
        fs::path p = dir_ / nombre;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    static std::string Lee(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // argumentos va tal cual a la orden del intérprete; entrada es la entrada estándar.
    Resultado Ejecuta(const std::string& argumentos, const std::string& entrada = "") {
        std::string in = Archivo("entrada", entrada);
        std::string orden = std::string("'") + CALQUIN_DERIVAR + "' " + argumentos + " <'" + in + "' >'" +
                            (dir_ / "salida").string() + "' 2>'" + (dir_ / "errores").string() + "'";
        int estado = std::system(orden.c_str());
        Resultado r;
        r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        r.salida = Lee(dir_ / "salida");
        r.errores = Lee(dir_ / "errores");
        return r;
    }

    fs::path dir_;
};

TEST_F(CalquinDerivar, AyudaYVersion) {
    Resultado v = Ejecuta("--version");
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.salida, "Calquin 2.0.0\n");
    Resultado a = Ejecuta("--help");
    EXPECT_EQ(a.codigo, 0);
    EXPECT_EQ(a.salida.rfind("Uso: calquin-derivar [opciones] [ARCHIVO...]\n", 0), 0u);
    EXPECT_NE(a.salida.find("--paso-a-paso"), std::string::npos);
}

TEST_F(CalquinDerivar, OpcionesNoValidasSalenCon2) {
    const std::pair<const char*, const char*> casos[] = {
        {"--dep 2y", "--dep: Identificador no válido"},
        {"--dep ''", "--dep: Identificador no válido"},
        {"--dep dy_dx", "--dep: Variable restringida para uso interno"},
        {"--dep Y --ind y", "--dep: Las variables dependiente e independiente deben ser distintas"},
        {"--ind 'a b'", "--ind: Identificador no válido"},
        {"--ind DY_DX", "--ind: Variable restringida para uso interno"},
        {"--decimales 301", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales -1", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales abc", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--ancho 0", "--ancho:"},
        {"--ancho", "--ancho: falta el valor"},
        {"--rapido", "opción desconocida «--rapido»"},
        {"--lineas --paso-a-paso", "no se pueden usar juntas"},
        {"--help=si", "--help: no admite valor"},
    };
    for (const auto& [argumentos, mensaje] : casos) {
        Resultado r = Ejecuta(argumentos, "y = x^2");
        EXPECT_EQ(r.codigo, 2) << argumentos;
        EXPECT_EQ(r.salida, "") << argumentos;
        EXPECT_NE(r.errores.find(mensaje), std::string::npos) << argumentos << ": " << r.errores;
    }
}

TEST_F(CalquinDerivar, ArchivoIlegibleSaleCon2YSigueConLosDemas) {
    std::string bueno = Archivo("bueno.txt", "y = x x");
    Resultado r = Ejecuta("'" + (dir_ / "no-existe.txt").string() + "' '" + bueno + "'");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.errores.find("no-existe.txt"), std::string::npos) << r.errores;
    EXPECT_NE(r.errores.find(bueno + ":1:7: Se esperaba fin de archivo\n"), std::string::npos) << r.errores;
}

TEST_F(CalquinDerivar, ErrorDeSintaxisConLineaYColumnaDesdeUno) {
    std::string ruta = Archivo("mal.txt", "' guion\r\n\r\ny = x +\r\n");
    Resultado r = Ejecuta("'" + ruta + "'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, ruta + ":3:8: Se esperaba expresión\n");

    Resultado e = Ejecuta("", "y x");
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.errores, "-:1:3: Se esperaba =\n");
}

TEST_F(CalquinDerivar, ErrorSinLugarSoloConElArchivo) {
    Resultado r = Ejecuta("-", "y = x^2 ' dy_dx");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.errores, "-: La variable dy_dx es de uso interno por el programa\n");
}

}  // namespace

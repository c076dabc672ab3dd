// Pruebas de la lectura y escritura de archivos de guion: codificaciones y fallos que no pierden nada.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/ArchivoGuion.h"
#include "editor/RazonSistema.h"

using namespace calquin;
namespace fs = std::filesystem;

namespace {

// Una carpeta propia por prueba, que se borra al terminar.
struct ArchivoGuion : ::testing::Test {
    fs::path carpeta;

    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "calquin-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(carpeta, ec);
    }

    std::string Ruta(std::string_view nombre) const { return (carpeta / nombre).string(); }

    static void Escribe(const std::string& ruta, std::string_view bytes) {
        std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Contenido(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> Nombres() const {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
};

}  // namespace

TEST(CodificacionGuion, DecideComoSeLeeYSeVuelveAEscribir) {
    struct Caso {
        std::string_view bytes, texto;
        CodificacionGuion codificacion;
    };
    const Caso casos[] = {
        {"y = x^2\r\n", "y = x^2\r\n", CodificacionGuion::Ansi},
        {"'a\xF1o", "'a\xF1o", CodificacionGuion::Ansi},  // Windows-1252 no es UTF-8 válido
        {"'a\xC3\xB1o \xE2\x82\xAC", "'a\xF1o \x80", CodificacionGuion::Utf8},
        {"\xEF\xBB\xBF" "x\xC2\xB7y", "x\xB7y", CodificacionGuion::Utf8ConMarca},
        {"\xEF\xBB\xBFx", "x", CodificacionGuion::Utf8ConMarca},
        {std::string_view("a\0\x01\xFF\r", 5), std::string_view("a\0\x01\xFF\r", 5), CodificacionGuion::Ansi},
        {"", "", CodificacionGuion::Ansi},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes);
        GuionLeido g = DecodificaGuion(c.bytes);
        EXPECT_EQ(g.texto, c.texto);
        EXPECT_EQ(g.codificacion, c.codificacion);
        EXPECT_EQ(CodificaGuion(g.texto, g.codificacion), c.bytes);
    }
}

TEST(CodificacionGuion, LoQueNoCabeEnUnByteSeLeeComoInterrogacion) {
    GuionLeido g = DecodificaGuion("x \xCF\x80 \xE2\x89\xA0");  // π y ≠
    EXPECT_EQ(g.texto, "x ? ?");
    EXPECT_EQ(g.codificacion, CodificacionGuion::Utf8);
    EXPECT_EQ(CodificaGuion("\xF1", CodificacionGuion::Utf8), "\xC3\xB1");
}

TEST(RazonSistema, TextosPropiosYNumeroParaLosDemas) {
    EXPECT_EQ(RazonSistema(ENOENT), "no existe el archivo o la carpeta");
    EXPECT_EQ(RazonSistema(ENOSPC), "no queda espacio en el disco");
    EXPECT_EQ(RazonSistema(EROFS), "la unidad es de s\xF3lo lectura");
    EXPECT_EQ(RazonSistema(12345), "error del sistema n\xFAmero 12345");
}

TEST_F(ArchivoGuion, LeeElArchivoEntero) {
    std::string bytes(200000, 'x');
    bytes[5] = '\0';
    bytes[199999] = '\xF1';
    Escribe(Ruta("grande.txt"), bytes);
    GuionLeido g;
    ASSERT_TRUE(LeeArchivoGuion(Ruta("grande.txt"), g));
    EXPECT_EQ(g.texto, bytes);
    EXPECT_EQ(g.codificacion, CodificacionGuion::Ansi);
}

TEST_F(ArchivoGuion, FallosDeLecturaDicenArchivoYRazonYNoTocanElDestino) {
    fs::create_directory(carpeta / "sub");
    struct Caso {
        std::string ruta;
        int error;
        std::string_view razon;
    };
    const Caso casos[] = {
        {Ruta("falta.txt"), ENOENT, "no existe el archivo o la carpeta"},
        {Ruta("sub"), EISDIR, "es una carpeta"},
        {Ruta("sub/otra/x.txt"), ENOENT, "no existe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        GuionLeido g{"previo", CodificacionGuion::Utf8};
        ResultadoArchivo r = LeeArchivoGuion(c.ruta, g);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.mensaje.rfind("No se puede abrir el archivo \xAB" + c.ruta + "\xBB: ", 0), 0u) << r.mensaje;
        EXPECT_NE(r.mensaje.find(c.razon), std::string::npos) << r.mensaje;
        EXPECT_EQ(g.texto, "previo");
        EXPECT_EQ(g.codificacion, CodificacionGuion::Utf8);
    }
}

TEST_F(ArchivoGuion, GuardaExactamenteLosBytesYSustituyeElAnteriorSinRestos) {
    const std::string ruta = Ruta("guion.txt");
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "y = x\r\n'a\xF1o", CodificacionGuion::Ansi));
    EXPECT_EQ(Contenido(ruta), "y = x\r\n'a\xF1o");
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "'a\xF1o", CodificacionGuion::Utf8ConMarca));
    EXPECT_EQ(Contenido(ruta), "\xEF\xBB\xBF'a\xC3\xB1o");
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "", CodificacionGuion::Ansi));
    EXPECT_EQ(fs::file_size(ruta), 0u);
    EXPECT_EQ(Nombres(), std::vector<std::string>{"guion.txt"});
}

TEST_F(ArchivoGuion, GuardarConservaLosPermisosYElEnlace) {
    const std::string real = Ruta("real.txt");
    Escribe(real, "viejo");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, Ruta("enlace.txt"));

    ASSERT_TRUE(EscribeArchivoGuion(Ruta("enlace.txt"), "nuevo", CodificacionGuion::Ansi));
    EXPECT_TRUE(fs::is_symlink(Ruta("enlace.txt")));
    EXPECT_EQ(Contenido(real), "nuevo");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"enlace.txt", "real.txt"}));
}

TEST_F(ArchivoGuion, UnArchivoDeSoloLecturaNoSeSustituye) {
    const std::string ruta = Ruta("protegido.txt");
    Escribe(ruta, "original");
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::group_read);
    ResultadoArchivo r = EscribeArchivoGuion(ruta, "otro", CodificacionGuion::Ansi);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, EACCES);
    EXPECT_EQ(r.mensaje, "No se puede guardar el archivo \xAB" + ruta + "\xBB: el archivo es de s\xF3lo lectura.");
    EXPECT_EQ(Contenido(ruta), "original");
    EXPECT_EQ(Nombres(), std::vector<std::string>{"protegido.txt"});
}

TEST_F(ArchivoGuion, GuardarEnUnaCarpetaQueNoExisteOEnUnaCarpetaFalla) {
    fs::create_directory(carpeta / "sub");
    const std::pair<std::string, int> casos[] = {{Ruta("falta/x.txt"), ENOENT}, {Ruta("sub"), EISDIR}};
    for (const auto& [ruta, error] : casos) {
        ResultadoArchivo r = EscribeArchivoGuion(ruta, "x", CodificacionGuion::Ansi);
        EXPECT_EQ(r.error, error) << ruta;
        EXPECT_EQ(r.mensaje.rfind("No se puede guardar el archivo \xAB" + ruta + "\xBB: ", 0), 0u) << r.mensaje;
    }
    EXPECT_EQ(Nombres(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(carpeta / "sub"));
}

// El disco lleno se imita con un límite de tamaño de archivo del proceso: write falla a medias.
TEST_F(ArchivoGuion, SiLaEscrituraFallaAMediasElArchivoAnteriorQuedaIntacto) {
    const std::string ruta = Ruta("guion.txt");
    Escribe(ruta, "y = x^2");
    struct rlimit antes;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit corto = antes;
    corto.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);

    ResultadoArchivo r = EscribeArchivoGuion(ruta, std::string(1000, 'z'), CodificacionGuion::Ansi);

    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_NE(r.mensaje.find("el archivo supera el tama\xF1o permitido."), std::string::npos) << r.mensaje;
    EXPECT_EQ(Contenido(ruta), "y = x^2");
    EXPECT_EQ(Nombres(), std::vector<std::string>{"guion.txt"});
}

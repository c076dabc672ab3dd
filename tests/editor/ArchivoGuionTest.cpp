// Pruebas de la lectura y escritura de archivos de guion: codificaciones y fallos que no pierden nada.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/ArchivoGuion.h"
#include "editor/Codificacion.h"
#include "editor/LectorGuion.h"
#include "editor/RazonSistema.h"

using namespace calquin;
namespace fs = std::filesystem;

namespace {

// Una carpeta propia por prueba, que se borra al terminar.
struct ArchivoGuion : ::testing::Test {
    // Set by SetUp; the other helpers build their paths from it.
    fs::path carpeta;

    void SetUp() override {
        // mkdtemp replaces the final XXXXXX in place, so it needs a writable buffer, and that same
        // string then holds the real folder name.
        std::string plantilla = (fs::temp_directory_path() / "calquin-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full access to the folder again, so that remove_all can empty it
        // whatever mode a test left. The error_code overloads keep a failed cleanup from throwing.
        fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(carpeta, ec);
    }

    std::string Ruta(std::string_view nombre) const { return (carpeta / nombre).string(); }

    // Writes without going through the code under test. The temporary stream closes at the end of
    // the statement, so the bytes can be read back as soon as this returns; binary mode keeps CR
    // and LF as given.
    static void Escribe(const std::string& ruta, std::string_view bytes) {
        std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Reads raw bytes with no newline translation. A file that cannot be opened gives "", so an
    // empty result alone does not prove that the file exists.
    static std::string Contenido(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Lists the folder so tests can detect a leftover temporary file. directory_iterator promises
    // no order, hence the sort before comparing.
    std::vector<std::string> Nombres() const {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
};

}  // namespace

// El salto del final del archivo no es una línea vacía del documento: se recuerda y se vuelve
// a escribir. Lo que sólo es ASCII se guarda en UTF-8 (es lo mismo byte a byte).
TEST(CodificacionGuion, DecideComoSeLeeYSeVuelveAEscribir) {
    struct Caso {
        std::string_view bytes, texto;
        CodificacionGuion codificacion;
        SaltoLinea salto;
        bool saltoFinal;
    };
    // One final line break is removed and remembered; the rest become CR LF in memory, so "y =
    // x^2\n\n" keeps one. With no break to copy, UTF-8 content gets LF and Windows-1252 content
    // gets CR LF. The case with a NUL byte gives explicit lengths, because a plain literal would
    // end at the NUL.
    const Caso casos[] = {
        {"y = x^2\r\n", "y = x^2", CodificacionGuion::Utf8, SaltoLinea::CrLf, true},
        {"y = x^2", "y = x^2", CodificacionGuion::Utf8, SaltoLinea::Lf, false},
        {"y = x^2\n\n", "y = x^2\r\n", CodificacionGuion::Utf8, SaltoLinea::Lf, true},
        {"'a\xF1o", "'a\xF1o", CodificacionGuion::Ansi, SaltoLinea::CrLf, false},  // Windows-1252 no es UTF-8 válido
        {"'a\xF1o\r\n", "'a\xF1o", CodificacionGuion::Ansi, SaltoLinea::CrLf, true},
        {"'a\xC3\xB1o \xE2\x82\xAC\ny", "'a\xF1o \x80\r\ny", CodificacionGuion::Utf8, SaltoLinea::Lf, false},
        {"'a\xC3\xB1o\n", "'a\xF1o", CodificacionGuion::Utf8, SaltoLinea::Lf, true},
        {"\xEF\xBB\xBF" "x\xC2\xB7y", "x\xB7y", CodificacionGuion::Utf8ConMarca, SaltoLinea::Lf, false},
        {"\xEF\xBB\xBFx\r\r", "x\r\n", CodificacionGuion::Utf8ConMarca, SaltoLinea::Cr, true},
        {std::string_view("a\0\x01\xFF\r", 5), std::string_view("a\0\x01\xFF", 4), CodificacionGuion::Ansi,
         SaltoLinea::Cr, true},
        {"", "", CodificacionGuion::Utf8, SaltoLinea::Lf, false},
        {"\n", "", CodificacionGuion::Utf8, SaltoLinea::Lf, true},
        {"\r\n\r\n", "\r\n", CodificacionGuion::Utf8, SaltoLinea::CrLf, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes);
        GuionLeido g = DecodificaGuion(c.bytes);
        EXPECT_EQ(g.texto, c.texto);
        EXPECT_EQ(g.codificacion, c.codificacion);
        EXPECT_EQ(g.salto, c.salto);
        EXPECT_EQ(g.saltoFinal, c.saltoFinal);
        EXPECT_FALSE(g.cambios.HayCambios());
        // Writing back with the detected encoding, line break and final-break flag must reproduce
        // the input byte for byte.
        EXPECT_EQ(CodificaGuion(g.texto, g.codificacion, g.salto, g.saltoFinal), c.bytes);
    }
}

// El salto que se guarda es el primero del archivo; los demás se leen igual, y que había
// varios se dice al abrirlo, aunque no se pierda nada.
TEST(CodificacionGuion, ConSaltosMezcladosSeGuardaElPrimeroYSeAvisa) {
    GuionLeido g = DecodificaGuion("a\nb\r\nc\rd");
    EXPECT_EQ(g.texto, "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(g.salto, SaltoLinea::Lf);
    EXPECT_TRUE(g.cambios.SaltosMezclados);
    EXPECT_TRUE(g.cambios.HayCambios());
    EXPECT_FALSE(g.cambios.HayPerdidas());
    // Every CR LF in memory is written as the first kind found, so the CR LF and the CR of the
    // input both come back as LF.
    EXPECT_EQ(CodificaGuion(g.texto, g.codificacion, g.salto), "a\nb\nc\nd");
    EXPECT_EQ(DecodificaGuion("a\r\nb\nc").salto, SaltoLinea::CrLf);
    EXPECT_FALSE(DecodificaGuion("a\r\nb\r\nc\r\n").cambios.SaltosMezclados);
    // CR y LF cortados entre dos trozos siguen siendo un CR LF.
    LectorGuion lector;
    // The first piece ends in CR, so the reader cannot yet know whether a lone CR or half of a CR
    // LF has arrived. Deciding too early would report mixed breaks here.
    lector.Añade("a\r");
    lector.Añade("\nb\r\n");
    EXPECT_FALSE(lector.Termina().cambios.SaltosMezclados);
}

// UTF-16 con su marca se lee como texto y no como bytes con ceros en medio.
TEST(CodificacionGuion, Utf16SeLeeComoTextoYSeAvisa) {
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::string texto;
        bool saltoFinal;
    };
    // The byte strings carry explicit lengths because UTF-16 text is full of NULs. In the second
    // case 20 AC is the euro sign, which becomes byte 80 in Windows-1252. In the third, the pair
    // D83D DE00 is a single character outside the basic plane and gives one "?", not two.
    const Caso casos[] = {
        {"LE con marca", std::string("\xFF\xFEy\0 \0=\0 \0\xF1\0\r\0\n\0", 16), "y = \xF1", true},
        {"BE con marca", std::string("\xFE\xFF\0y\0=\x20\xAC\0\n\0x", 12), "y=\x80\r\nx", false},
        {"fuera del plano básico", std::string("\xFF\xFE\x3D\xD8\x00\xDE" "a\0", 8), "?a", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuionLeido g = DecodificaGuion(c.bytes);
        EXPECT_EQ(g.texto, c.texto);
        EXPECT_EQ(g.saltoFinal, c.saltoFinal);
        EXPECT_TRUE(g.cambios.Utf16);
        // UTF-16 is not kept as a format for saving, and the encoding chosen in its place is not
        // the one-byte one.
        EXPECT_NE(g.codificacion, CodificacionGuion::Ansi);
        EXPECT_NE(TextoCambiosLectura(g.cambios, "u.txt").find("UTF-16"), std::string::npos);
    }
    EXPECT_FALSE(DecodificaGuion("y = x").cambios.Utf16);
    // Sin marca no se adivina: unos ceros pueden ser de cualquier cosa.
    EXPECT_FALSE(DecodificaGuion(std::string("y\0=\0x\0", 6)).cambios.Utf16);
}

// Un texto de Windows-1252 cuyos bytes son UTF-8 válido se volvería a leer como otro: se
// guarda en UTF-8.
TEST(CodificacionGuion, LoGuardadoSeVuelveALeerIgual) {
    // In Windows-1252 the bytes C3 B1 are two characters, but read back as UTF-8 they would become
    // a single ñ, so UTF-8 is chosen instead.
    EXPECT_EQ(CodificacionParaGuardar("'\xC3\xB1", CodificacionGuion::Ansi), CodificacionGuion::Utf8);
    // A lone F1 is not valid UTF-8, so the file will again be recognised as Windows-1252 and the
    // requested encoding stands.
    EXPECT_EQ(CodificacionParaGuardar("'\xF1", CodificacionGuion::Ansi), CodificacionGuion::Ansi);
    EXPECT_EQ(CodificacionParaGuardar("'a", CodificacionGuion::Ansi), CodificacionGuion::Ansi);
    EXPECT_EQ(CodificacionParaGuardar("'\xC3\xB1", CodificacionGuion::Utf8ConMarca), CodificacionGuion::Utf8ConMarca);
    // These bytes are not valid UTF-8, but they begin with FF FE, which on reading would be taken
    // for a UTF-16 mark.
    EXPECT_EQ(CodificacionParaGuardar("\xFF\xFE\xE9", CodificacionGuion::Ansi), CodificacionGuion::Utf8);
}

// Lo que no cabe se quita y se cuenta por caracteres, no por bytes.
TEST(CodificacionGuion, LoQueNoCabeEnElDocumentoSeQuitaYSeCuenta) {
    auto repite = [](std::string_view trozo, int veces) {
        std::string s;
        for (int i = 0; i < veces; ++i) s += trozo;
        return s;
    };
    const std::string linea256(256, 'x');
    std::string lineas4096;
    // Builds the largest text that fits, 4096 lines of 256 characters, with a separator before
    // every line except the first, so it has no final break.
    for (int i = 0; i < 4096; ++i) lineas4096 += (i ? "\n" : "") + linea256;
    // The four numbers in cambios are, in order, characters without a one-byte form, lines cut,
    // characters removed by those cuts, and lines removed.
    struct Caso {
        std::string nombre, bytes;
        CambiosLectura cambios;
        std::size_t largoPrimera;
        int32_t lineas;
    };
    // 302 characters lose 302 - 256 = 46, and 300 eñes lose 44 although they take 600 bytes. Of
    // 260 pi signs, the 256 kept become "?" and the 4 cut count just as removed. Of 5000 lines,
    // 5000 - 4096 = 904 go. The 300-character line after the last allowed one counts as one
    // removed line and adds nothing to the cut characters.
    const Caso casos[] = {
        {"el documento lleno cabe entero", lineas4096, {}, 256, 4096},
        {"302 caracteres", std::string(302, 'x'), {0, 1, 46, 0}, 256, 1},
        {"300 eñes en UTF-8", repite("\xC3\xB1", 300), {0, 1, 44, 0}, 256, 1},
        {"la marca no cuenta", "\xEF\xBB\xBF" + repite("\xC3\xB1", 256), {}, 256, 1},
        {"pi y distinto", "x \xCF\x80 \xE2\x89\xA0 ?", {2, 0, 0, 0}, 7, 1},
        {"sin forma tras el corte no cuenta dos veces", repite("\xCF\x80", 260), {256, 1, 4, 0}, 256, 1},
        {"5000 líneas", repite("y\r\n", 4999) + "y", {0, 0, 0, 904}, 1, 4096},
        {"el salto final no es una línea de más", lineas4096 + "\n", {}, 256, 4096},
        {"una línea de más vacía", lineas4096 + "\n\n", {0, 0, 0, 1}, 256, 4096},
        {"las líneas de más no se cuentan como largas", lineas4096 + "\n" + std::string(300, 'z'), {0, 0, 0, 1}, 256,
         4096},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuionLeido g = DecodificaGuion(c.bytes);
        EXPECT_EQ(g.cambios, c.cambios);
        EXPECT_EQ(g.cambios.HayCambios(), !(c.cambios == CambiosLectura{}));
        // The position of the first CR LF equals the length of the first line; a single-line text
        // has none, so npos is expected.
        EXPECT_EQ(g.texto.find("\r\n"), c.lineas == 1 ? std::string::npos : c.largoPrimera);
        int32_t lineas = 1;
        // Counts one line more than there are CR LF pairs. The step of 2 moves past the pair just
        // found; without it the search would find the same pair forever.
        for (std::size_t p = 0; (p = g.texto.find("\r\n", p)) != std::string::npos; p += 2) ++lineas;
        EXPECT_EQ(lineas, c.lineas);
    }
}

// Un archivo se lee por trozos: cortar los bytes por cualquier sitio, también entre CR y LF
// o en medio de un carácter UTF-8, no cambia lo leído.
TEST(CodificacionGuion, LeerPorTrozosDaLoMismoQueDeUnaVez) {
    // Each text puts something at a cut that needs the next byte to be understood: a UTF-8 or
    // UTF-16 mark, a CR LF, a multi-byte character, or a sequence left unfinished at the end of
    // the file.
    const std::string_view textos[] = {
        "\xEF\xBB\xBFy = \xC3\xB1\r\n'\xE2\x82\xAC\r\rb\n",
        std::string_view("\xFF\xFEy\0=\0\xF1\0\r\0\n\0", 12),
        "a\r\n\xF1\r\n",
        "\r\n\n\r",
        "x\xE2\x82",
    };
    for (auto texto : textos) {
        // The reading in one go is the reference that every split is compared with.
        const GuionLeido entero = DecodificaGuion(texto);
        // Tries all pairs of cuts with corte <= corte2, giving three pieces that may be empty. A
        // text of 4 bytes has 5 cut positions and therefore 15 splits.
        for (std::size_t corte = 0; corte <= texto.size(); ++corte) {
            for (std::size_t corte2 = corte; corte2 <= texto.size(); ++corte2) {
                SCOPED_TRACE(::testing::Message() << texto << " en " << corte << " y " << corte2);
                LectorGuion lector;
                lector.Añade(texto.substr(0, corte));
                lector.Añade(texto.substr(corte, corte2 - corte));
                lector.Añade(texto.substr(corte2));
                GuionLeido g = lector.Termina();
                EXPECT_EQ(g.texto, entero.texto);
                EXPECT_EQ(g.codificacion, entero.codificacion);
                EXPECT_EQ(g.salto, entero.salto);
                EXPECT_EQ(g.saltoFinal, entero.saltoFinal);
                EXPECT_EQ(g.cambios, entero.cambios);
            }
        }
    }
}

TEST(CodificacionGuion, ElAvisoCuentaCadaClaseDeCambio) {
    // With nothing changed the notice is empty.
    EXPECT_EQ(TextoCambiosLectura({}, "a.txt"), "");
    // The text is Windows-1252. Some literals are split in two because a hex escape takes in every
    // hex digit after it: "\xED" followed directly by "a" would be read as one longer escape.
    EXPECT_EQ(TextoCambiosLectura({3, 2, 120, 904}, "a.txt"),
              "El archivo \xAB" "a.txt\xBB no cab\xED" "a entero en el documento y se ha abierto con cambios:\r\n"
              "- 3 caracteres sin forma de un byte se leen como \xAB?\xBB.\r\n"
              "- 2 l\xEDneas pasaban de 256 caracteres: se han quitado 120 caracteres del final.\r\n"
              "- Se han quitado 904 l\xEDneas tras la 4096, la \xFAltima que admite el documento.\r\n"
              "Si lo guarda encima del archivo, el archivo perder\xE1 lo que falta.");
    // Every count is 1, so each sentence must take its singular form, verbs included.
    EXPECT_EQ(TextoCambiosLectura({1, 1, 1, 1}, "b"),
              "El archivo \xAB" "b\xBB no cab\xED" "a entero en el documento y se ha abierto con cambios:\r\n"
              "- 1 car\xE1" "cter sin forma de un byte se lee como \xAB?\xBB.\r\n"
              "- 1 l\xEDnea pasaba de 256 caracteres: se han quitado 1 car\xE1" "cter del final.\r\n"
              "- Se ha quitado 1 l\xEDnea tras la 4096, la \xFAltima que admite el documento.\r\n"
              "Si lo guarda encima del archivo, el archivo perder\xE1 lo que falta.");
}

TEST(Codificacion, CuentaLosCaracteresQueNoTienenFormaDeUnByte) {
    int64_t sinForma = 0;
    // The invalid byte FF is replaced and counted like a character with no equivalent, while ñ has
    // one and becomes F1.
    EXPECT_EQ(AnsiDeUtf8("\xCE\xB8 ? \xC3\xB1 \xCF\x80\xFF", sinForma), "? ? \xF1 ??");
    EXPECT_EQ(sinForma, 3);  // θ, π y el byte suelto; el "?" escrito no cuenta
}

TEST(CodificacionGuion, LoQueNoCabeEnUnByteSeLeeComoInterrogacion) {
    GuionLeido g = DecodificaGuion("x \xCF\x80 \xE2\x89\xA0");  // π y ≠
    EXPECT_EQ(g.texto, "x ? ?");
    // Losing characters does not change the detected encoding, so a later save would still write
    // UTF-8.
    EXPECT_EQ(g.codificacion, CodificacionGuion::Utf8);
    EXPECT_EQ(CodificaGuion("\xF1", CodificacionGuion::Utf8), "\xC3\xB1");
}

TEST(RazonSistema, TextosPropiosYNumeroParaLosDemas) {
    EXPECT_EQ(RazonSistema(ENOENT), "no existe el archivo o la carpeta");
    EXPECT_EQ(RazonSistema(ENOSPC), "no queda espacio en el disco");
    EXPECT_EQ(RazonSistema(EROFS), "la unidad es de s\xF3lo lectura");
    EXPECT_EQ(RazonSistema(EBADF), "la salida o el archivo est\xE1n cerrados");
    EXPECT_EQ(RazonSistema(EPIPE), "quien le\xED" "a la salida la ha cerrado");
    // A code without a text of its own falls back to a general sentence that carries the number.
    EXPECT_EQ(RazonSistema(12345), "error del sistema n\xFAmero 12345");
}

TEST_F(ArchivoGuion, LeeElArchivoEnteroSiCabeEnElDocumento) {
    std::string bytes;
    // Each line repeats one letter, which changes from line to line, so a lost, repeated or
    // swapped neighbouring line would show up in the comparison.
    for (int i = 0; i < 4096; ++i) bytes += (i ? "\r\n" : "") + std::string(256, static_cast<char>('a' + i % 26));
    bytes[5] = '\0';
    // This last byte is the one that rules out UTF-8, so the encoding cannot be settled until the
    // whole file has been read. The NUL placed above must come through unchanged as well.
    bytes[bytes.size() - 1] = '\xF1';
    Escribe(Ruta("grande.txt"), bytes);
    GuionLeido g;
    ResultadoArchivo r = LeeArchivoGuion(Ruta("grande.txt"), g);
    ASSERT_TRUE(r);
    // The file already uses CR LF and has no final break, so the text in memory equals the bytes
    // on disk.
    EXPECT_EQ(g.texto, bytes);
    EXPECT_EQ(g.codificacion, CodificacionGuion::Ansi);
    EXPECT_FALSE(g.cambios.HayCambios());
    EXPECT_EQ(r.firma, FirmaEnDisco(Ruta("grande.txt")));
    EXPECT_EQ(r.firma.Tamaño, static_cast<int64_t>(bytes.size()));
}

// Una línea enorme se recorre sin guardarla: sólo quedan sus 256 primeros caracteres.
TEST_F(ArchivoGuion, UnaLineaEnormeSeCortaYLaSiguienteSeConserva) {
    std::string bytes(32 << 20, 'x');
    bytes += "\ny = x";
    Escribe(Ruta("enorme.txt"), bytes);
    bytes.clear();
    GuionLeido g;
    ASSERT_TRUE(LeeArchivoGuion(Ruta("enorme.txt"), g));
    EXPECT_EQ(g.texto, std::string(256, 'x') + "\r\ny = x");
    // 32 << 20 is 33554432 characters; keeping 256 leaves 33554176 removed from one line.
    EXPECT_EQ(g.cambios, (CambiosLectura{0, 1, (32 << 20) - 256, 0}));
    EXPECT_EQ(g.salto, SaltoLinea::Lf);
}

// Ni una tubería sin nadie que escriba ni un dispositivo dejan esperando o leyendo sin fin.
TEST_F(ArchivoGuion, SoloSeAbrenArchivosCorrientes) {
    // Opening a pipe for reading normally waits until somebody opens it for writing, so a plain
    // open would hang the test here.
    ASSERT_EQ(::mkfifo(Ruta("tuberia").c_str(), 0600), 0);
    const std::pair<std::string, std::string_view> casos[] = {
        {Ruta("tuberia"), "es una tuber\xED" "a, no un archivo."},
        {"/dev/zero", "es un dispositivo, no un archivo."},
        {"/dev/null", "es un dispositivo, no un archivo."},
    };
    for (const auto& [ruta, razon] : casos) {
        GuionLeido g;
        // A known earlier text shows whether a failed read leaves the caller's object alone.
        g.texto = "previo";
        ResultadoArchivo r = LeeArchivoGuion(ruta, g);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.mensaje, "No se puede abrir el archivo \xAB" + ruta + "\xBB: " + std::string(razon));
        EXPECT_EQ(g.texto, "previo");
    }
    ResultadoArchivo r = EscribeArchivoGuion(Ruta("tuberia"), "x", CodificacionGuion::Ansi);
    EXPECT_EQ(r.mensaje, "No se puede guardar el archivo \xAB" + Ruta("tuberia") + "\xBB: es una tuber\xED" "a, no un archivo.");
    // The refused save left the pipe in place and no temporary file beside it.
    EXPECT_EQ(Nombres(), std::vector<std::string>{"tuberia"});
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
        GuionLeido g;
        g.texto = "previo";
        g.codificacion = CodificacionGuion::Utf8;
        ResultadoArchivo r = LeeArchivoGuion(c.ruta, g);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, c.error);
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the action and the path.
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
    // The second content is shorter, 8 bytes against 11, so any tail left from the first one would
    // show in the comparison.
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "'a\xF1o", CodificacionGuion::Utf8ConMarca));
    EXPECT_EQ(Contenido(ruta), "\xEF\xBB\xBF'a\xC3\xB1o");
    // An empty text is a valid document: it must leave a file of 0 bytes, not fail or keep the old
    // content.
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "", CodificacionGuion::Ansi));
    EXPECT_EQ(fs::file_size(ruta), 0u);
    EXPECT_EQ(Nombres(), std::vector<std::string>{"guion.txt"});
}

TEST_F(ArchivoGuion, GuardarConservaLosPermisosYElEnlace) {
    const std::string real = Ruta("real.txt");
    Escribe(real, "viejo");
    // Mode 0640 is set explicitly so that the check after saving does not depend on the mode a new
    // file would get by default.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, Ruta("enlace.txt"));

    // Saves through the link. Renaming a new file over the link's own path would turn it into an
    // ordinary file and leave real.txt with its old content.
    ASSERT_TRUE(EscribeArchivoGuion(Ruta("enlace.txt"), "nuevo", CodificacionGuion::Ansi));
    EXPECT_TRUE(fs::is_symlink(Ruta("enlace.txt")));
    EXPECT_EQ(Contenido(real), "nuevo");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"enlace.txt", "real.txt"}));
}

TEST_F(ArchivoGuion, UnArchivoDeSoloLecturaNoSeSustituye) {
    const std::string ruta = Ruta("protegido.txt");
    Escribe(ruta, "original");
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file. The folder is writable here, so the refusal has to come from the mode of the file
    // itself.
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
    // Neither failure may leave a temporary file, whether beside the destination or inside the
    // folder given as destination.
    EXPECT_EQ(Nombres(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(carpeta / "sub"));
}

// El disco lleno se imita con un límite de tamaño de archivo del proceso: write falla a medias.
TEST_F(ArchivoGuion, SiLaEscrituraFallaAMediasElArchivoAnteriorQuedaIntacto) {
    const std::string ruta = Ruta("guion.txt");
    // Written before the limit is lowered, since its 7 bytes would not fit within 4.
    Escribe(ruta, "y = x^2");
    struct rlimit antes;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets write
    // fail with EFBIG.
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit corto = antes;
    // Lowers just the soft limit. The hard one stays as it was, so the process can raise the soft
    // limit again afterwards.
    corto.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &corto), 0);

    // The result is kept and checked after the limit and the signal are restored: an assertion
    // that left the test before that would pass the 4-byte limit on to later tests.
    ResultadoArchivo r = EscribeArchivoGuion(ruta, std::string(1000, 'z'), CodificacionGuion::Ansi);

    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_NE(r.mensaje.find("el archivo supera el tama\xF1o permitido."), std::string::npos) << r.mensaje;
    // The old content survives because the failed write did not go into the file itself.
    EXPECT_EQ(Contenido(ruta), "y = x^2");
    EXPECT_EQ(Nombres(), std::vector<std::string>{"guion.txt"});
}

TEST_F(ArchivoGuion, GuardaConElSaltoDeLineaPedido) {
    const std::pair<SaltoLinea, std::string_view> casos[] = {
        {SaltoLinea::CrLf, "a\r\n\r\nb"}, {SaltoLinea::Lf, "a\n\nb"}, {SaltoLinea::Cr, "a\r\rb"}};
    for (const auto& [salto, bytes] : casos) {
        // The text always has CR LF in memory; the last argument decides what goes to disk, and
        // the empty line in the middle must survive. Each turn replaces the file of the turn
        // before.
        ASSERT_TRUE(EscribeArchivoGuion(Ruta("s.txt"), "a\r\n\r\nb", CodificacionGuion::Ansi, salto));
        EXPECT_EQ(Contenido(Ruta("s.txt")), bytes);
    }
}

// Un enlace que apunta a un archivo que aún no existe sigue siendo enlace: se crea su destino.
TEST_F(ArchivoGuion, GuardarPorUnEnlaceRotoCreaSuDestino) {
    fs::create_directory(carpeta / "sub");
    // A relative link is resolved from the folder that contains it, not from the current one:
    // sub/cadena.txt leads to roto.txt, and that one to sub/destino.txt, which does not exist yet.
    fs::create_symlink("sub/destino.txt", Ruta("roto.txt"));
    fs::create_symlink("../roto.txt", Ruta("sub/cadena.txt"));

    ASSERT_TRUE(EscribeArchivoGuion(Ruta("sub/cadena.txt"), "y = x", CodificacionGuion::Ansi));
    EXPECT_TRUE(fs::is_symlink(Ruta("roto.txt")));
    EXPECT_TRUE(fs::is_symlink(Ruta("sub/cadena.txt")));
    EXPECT_EQ(Contenido(Ruta("sub/destino.txt")), "y = x");

    // A link to itself never reaches a file, so following links has to end in ELOOP rather than go
    // on forever, and the link must stay.
    fs::create_symlink("bucle.txt", Ruta("bucle.txt"));
    ResultadoArchivo r = EscribeArchivoGuion(Ruta("bucle.txt"), "x", CodificacionGuion::Ansi);
    EXPECT_EQ(r.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(Ruta("bucle.txt")));
}

TEST_F(ArchivoGuion, GuardarConservaDuenoYGrupo) {
    if (::geteuid() != 0) GTEST_SKIP() << "sólo el superusuario puede dar un archivo a otro";
    const std::string ruta = Ruta("ajeno.txt");
    Escribe(ruta, "viejo");
    // A file newly created by the superuser would belong to the superuser, so finding 65534 after
    // saving shows that owner and group were carried over.
    ASSERT_EQ(::chown(ruta.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(EscribeArchivoGuion(ruta, "nuevo", CodificacionGuion::Ansi));
    struct stat st;
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(Contenido(ruta), "nuevo");
}

// La firma de lo escrito es la del archivo que queda; otro programa que escriba la cambia.
TEST_F(ArchivoGuion, LaFirmaCambiaCuandoOtroEscribe) {
    const std::string ruta = Ruta("f.txt");
    ResultadoArchivo r = EscribeArchivoGuion(ruta, "uno", CodificacionGuion::Ansi);
    ASSERT_TRUE(r);
    // The signature returned by the save must match a fresh one; otherwise the program's own save
    // would look like a change made by somebody else.
    EXPECT_EQ(r.firma, FirmaEnDisco(ruta));
    // Rewrites the same file in place, from 3 bytes to 10, so the contents differ while it is
    // still the same file on disk.
    Escribe(ruta, "otro texto");
    EXPECT_NE(r.firma, FirmaEnDisco(ruta));
    EXPECT_TRUE(r.firma.MismoArchivo(FirmaEnDisco(ruta)));
    EXPECT_FALSE(FirmaEnDisco(Ruta("falta.txt")).Existe);
}

// Con la señal por omisión, pasar del límite de tamaño mataba el proceso y dejaba el
// temporal; se prueba en un hijo para no arriesgar el de las pruebas.
TEST_F(ArchivoGuion, ElLimiteDeTamanoEsUnErrorCorrienteSinRestos) {
    const std::string ruta = Ruta("guion.txt");
    Escribe(ruta, "y = x^2");
    // The limit and signal settings changed below belong to the child process, so nothing has to
    // be restored in the parent.
    pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // Undoes any inherited handling of the signal, so the save itself has to keep it from
        // ending the process.
        std::signal(SIGXFSZ, SIG_DFL);
        // Sets the soft and the hard limit to 4 bytes; the child exits right after the save and
        // has no need to raise them again.
        struct rlimit corto {4, 4};
        ::setrlimit(RLIMIT_FSIZE, &corto);
        // The child reports through its exit code, 0 for EFBIG and 1 for anything else, because a
        // failed assertion there would not reach the parent's results. _exit skips the exit
        // handlers and buffers copied from the parent.
        ResultadoArchivo r = EscribeArchivoGuion(ruta, std::string(1000, 'z'), CodificacionGuion::Ansi);
        ::_exit(r.error == EFBIG ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    // Must come before reading the exit code, which has meaning only if the child ended by itself
    // and was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(estado)) << "el hijo murió por la señal " << WTERMSIG(estado);
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(Contenido(ruta), "y = x^2");
    EXPECT_EQ(Nombres(), std::vector<std::string>{"guion.txt"});
}

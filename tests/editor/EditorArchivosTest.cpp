// Pruebas de las órdenes de archivo: abrir, guardar, imprimir y la pregunta, también cuando el disco falla.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>

#include "VistaPrueba.h"
#include "editor/CodificacionGuion.h"

using namespace calquin;
namespace fs = std::filesystem;

namespace {

// The expected texts are Windows-1252 bytes, one per character, as the rows are: \xBF is the
// opening question mark. Comparing them with a UTF-8 literal would fail.
const std::string kPregunta = "Archivo cargado no fue guardado. \xBFGuardar ahora?";

// Gives each test an empty folder of its own under the system's temporary one, so the fixed names
// used here cannot collide between tests. The dialogs are answered beforehand: a test leaves a
// path in the view and then runs the command.
class Archivos : public VistaPrueba {
protected:
    fs::path carpeta;

    void SetUp() override {
        // mkdtemp writes the final name over the XXXXXX in place, so it needs a modifiable buffer.
        // If it fails, ASSERT keeps the test body from running and carpeta stays empty, but
        // TearDown still runs.
        std::string plantilla = (fs::temp_directory_path() / "calquin-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
    }
    void TearDown() override {
        // With the error_code overload, a folder that cannot be deleted neither throws nor fails
        // the test.
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }

    std::string Ruta(std::string_view nombre) const { return (carpeta / nombre).string(); }
    std::string Crea(std::string_view nombre, std::string_view bytes) const {
        std::string ruta = Ruta(nombre);
        // Binary mode and an explicit length keep NULs and line breaks as given. The temporary
        // stream closes at the end of the statement, so the bytes are on disk before the path is
        // returned. An existing file is truncated, which lets a test play the part of another
        // program.
        std::ofstream(ruta, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return ruta;
    }
    // A file that does not exist reads as an empty string, so comparing with "" does not prove
    // that it was created; that takes fs::exists as well.
    static std::string Contenido(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    void Abre(const std::string& ruta) {
        vista.ArchivoAbrir = ruta;
        ed.Abrir_Click();
    }
    void GuardaComo(const std::string& ruta) {
        vista.ArchivoGuardar = ruta;
        ed.GuardarComo_Click();
    }
};

}  // namespace

// The three variants hold the same three rows and differ in CR LF, LF or CR. Neither Guardar nor
// Guardar como may normalise them, nor add a final break that the file lacked.
TEST_F(Archivos, CualquierFinDeLineaSeLeeIgualYSeGuardaComoVenia) {
    const std::string_view variantes[] = {"y = x\r\n'a\r\nb", "y = x\n'a\nb", "y = x\r'a\rb"};
    for (auto bytes : variantes) {
        SCOPED_TRACE(bytes);
        Abre(Crea("guion.txt", bytes));
        EXPECT_EQ(Lineas(), (std::vector<std::string>{"y = x", "'a", "b"}));
        ed.Guardar_Click();
        EXPECT_EQ(Contenido(Ruta("guion.txt")), bytes);
        GuardaComo(Ruta("copia.txt"));
        EXPECT_EQ(Contenido(Ruta("copia.txt")), bytes);
    }
    ed.Nuevo_Click();
    Teclea("a");
    Pulsa(Tecla::Intro);
    GuardaComo(Ruta("nuevo.txt"));
    // Two rows, "a" and an empty one, are joined by one LF, and the final break of a new document
    // adds the second.
    EXPECT_EQ(Contenido(Ruta("nuevo.txt")), "a\n\n") << "uno nuevo, con LF y su salto final";
}

TEST_F(Archivos, AbrirPoneElNombreSinCarpetaYDejaElDocumentoSinCambios) {
    Teclea("viejo");
    // "viejo" leaves unsaved changes, so opening asks first; No lets it go on.
    vista.Respuestas = {RespuestaMensaje::No};
    Abre(Crea("curva.txt", "x^2 + y^2 = 25\r\n"));
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"x^2 + y^2 = 25"}));
    EXPECT_EQ(vista.Titulo, "curva.txt");
    EXPECT_TRUE(E().TieneArchivo);
    EXPECT_FALSE(E().Modificado);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    ed.Guardar_Click();  // termina en CR LF: se guarda igual, con su salto final
    EXPECT_EQ(Contenido(Ruta("curva.txt")), "x^2 + y^2 = 25\r\n");
    EXPECT_EQ(vista.Titulo, "curva.txt");
    // No name was proposed, so Guardar went straight to the opened file without passing through
    // the dialog.
    EXPECT_TRUE(vista.NombresPropuestos.empty());
}

// The document must remember the full path, although the title shows just the name. Were it to
// keep "guion.txt" alone, the save would land in "otra", the working folder at that moment.
TEST_F(Archivos, GuardarEscribeEnLaCarpetaDeDondeSeAbrioAunqueCambieLaDeTrabajo) {
    const auto trabajo = fs::current_path();
    Abre(Crea("guion.txt", "a"));
    fs::create_directory(carpeta / "otra");
    fs::current_path(carpeta / "otra");
    Teclea("b");
    ed.Guardar_Click();
    // The working folder belongs to the whole process: it is put back before TearDown deletes the
    // folder it points into, or later tests would start in one that is gone.
    fs::current_path(trabajo);
    EXPECT_EQ(Contenido(Ruta("guion.txt")), "ba");
    EXPECT_FALSE(fs::exists(carpeta / "otra" / "guion.txt"));
    EXPECT_FALSE(E().Modificado);
}

TEST_F(Archivos, GuardarComoPoneElNombreEnElTituloYUnDocumentoVacioDaUnArchivoVacio) {
    GuardaComo(Ruta("vacio.txt"));
    EXPECT_EQ(vista.NombresPropuestos, std::vector<std::string>{"SinNombre.txt"});
    EXPECT_TRUE(fs::exists(Ruta("vacio.txt")));
    // The final break of a new document is not added when there is no text: zero bytes, not one
    // LF.
    EXPECT_EQ(fs::file_size(Ruta("vacio.txt")), 0u);
    EXPECT_EQ(vista.Titulo, "vacio.txt");
    EXPECT_TRUE(E().TieneArchivo);

    GuardaComo(Ruta("otro.txt"));
    // Once the document has a file, the dialog is offered its full path instead of SinNombre.txt.
    EXPECT_EQ(vista.NombresPropuestos.back(), Ruta("vacio.txt"));
}

TEST_F(Archivos, TrasNuevoGuardarPideNombre) {
    Abre(Crea("guion.txt", "a"));
    ed.Nuevo_Click();
    EXPECT_EQ(vista.Titulo, "SinNombre.txt");
    EXPECT_FALSE(E().TieneArchivo);
    // An empty optional stands for a cancelled dialog. Guardar must then leave the old file alone,
    // since Nuevo has cut the link to it.
    vista.ArchivoGuardar.reset();  // se cancela
    ed.Guardar_Click();
    EXPECT_EQ(vista.NombresPropuestos, std::vector<std::string>{"SinNombre.txt"});
    EXPECT_EQ(Contenido(Ruta("guion.txt")), "a");
}

// Nuevo may discard the text in two cases: the user says No, or says Yes and the save is
// completed. Cancelling at either step, the question or the dialog, must keep both the text and
// its modified mark.
TEST_F(Archivos, LaPreguntaPorLosCambiosSinGuardar) {
    struct Caso {
        std::string que;
        RespuestaMensaje respuesta;
        std::optional<std::string> dialogo;
        bool descarta;
    };
    const Caso casos[] = {
        {"no", RespuestaMensaje::No, std::nullopt, true},
        {"cancelar", RespuestaMensaje::Cancelar, std::nullopt, false},
        {"si y cancelar el dialogo", RespuestaMensaje::Si, std::nullopt, false},
        {"si y guardar", RespuestaMensaje::Si, "guardado.txt", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Starts each case from an empty document; the typed "x" is the unsaved change that
        // triggers the question.
        Carga("");
        Teclea("x");
        vista.Mensajes.clear();
        vista.Respuestas = {c.respuesta};
        vista.ArchivoGuardar = c.dialogo ? std::optional(Ruta(*c.dialogo)) : std::nullopt;
        ed.Nuevo_Click();
        ASSERT_EQ(vista.Mensajes.size(), 1u);
        EXPECT_EQ(vista.Mensajes[0].Texto, kPregunta);
        EXPECT_EQ(vista.Mensajes[0].Titulo, "Calquin");
        EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
        EXPECT_EQ(ed.GetTexto(), c.descarta ? "" : "x");
        EXPECT_EQ(E().Modificado, !c.descarta);
    }
    // Of the four cases just the last one writes: "x" plus the final break of a new document.
    EXPECT_EQ(Contenido(Ruta("guardado.txt")), "x\n");
}

TEST_F(Archivos, DeshacerORehacerTrasGuardarVuelveAPreguntar) {
    Abre(Crea("guion.txt", "a"));
    Teclea("b");
    ed.Guardar_Click();
    ASSERT_FALSE(E().Modificado);
    ed.Deshacer_Click();
    EXPECT_TRUE(E().Modificado) << "el texto a la vista ya no es el guardado";
    ed.Guardar_Click();
    // The second save left "a" on disk, so redoing brings back "ba", which again differs from the
    // file. The modified mark has to follow the saved text, not the direction of the step.
    ed.Rehacer_Click();
    EXPECT_TRUE(E().Modificado);
}

TEST_F(Archivos, SinCambiosNoSePregunta) {
    // The open dialog is cancelled here, and Nuevo finds nothing to lose, so neither command shows
    // a message.
    vista.ArchivoAbrir.reset();
    ed.Abrir_Click();
    ed.Nuevo_Click();
    EXPECT_TRUE(vista.Mensajes.empty());
}

TEST_F(Archivos, UnFalloDeLecturaAvisaYNoTocaNada) {
    Abre(Crea("bueno.txt", "y = x"));
    Teclea("1");
    vista.Respuestas = {RespuestaMensaje::No};
    vista.Mensajes.clear();
    Abre(Ruta("no-existe.txt"));
    // The first message is the question about unsaved changes and the second is the read error.
    // Even after the user has agreed to discard, the old document may not be dropped until the new
    // file has been read: text, title, modified mark and undo history all survive.
    ASSERT_EQ(vista.Mensajes.size(), 2u);
    EXPECT_EQ(vista.Mensajes[1].Texto,
              "No se puede abrir el archivo \xAB" + Ruta("no-existe.txt") + "\xBB: no existe el archivo o la carpeta.");
    EXPECT_EQ(vista.Mensajes[1].Titulo, "Calquin");
    EXPECT_EQ(ed.GetTexto(), "1y = x");
    EXPECT_EQ(vista.Titulo, "bueno.txt");
    EXPECT_TRUE(E().Modificado);
    EXPECT_TRUE(ed.Historial().PuedeDeshacer());
    ed.Guardar_Click();  // sigue ligado al archivo bueno
    EXPECT_EQ(Contenido(Ruta("bueno.txt")), "1y = x");
}

TEST_F(Archivos, UnFalloDeEscrituraAvisaYNoPierdeNiElArchivoNiLosCambios) {
    const std::string ruta = Crea("protegido.txt", "original");
    Abre(ruta);
    fs::permissions(ruta, fs::perms::owner_read);
    Teclea("cambio ");
    ed.Guardar_Click();
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto,
              "No se puede guardar el archivo \xAB" + ruta + "\xBB: el archivo es de s\xF3lo lectura.");
    EXPECT_TRUE(E().Modificado);
    EXPECT_EQ(vista.Titulo, "protegido.txt");
    EXPECT_EQ(Contenido(ruta), "original");

    // Al descartar, "Sí" intenta guardar; si falla, el documento sigue abierto.
    vista.Respuestas = {RespuestaMensaje::Si};
    // The folder "falta" is never created, so writing there fails. The last message names this
    // path and not protegido.txt, which shows that the dialog's answer was the one tried.
    vista.ArchivoGuardar = Ruta("falta/x.txt");
    ed.Nuevo_Click();
    EXPECT_EQ(ed.GetTexto(), "cambio original");
    EXPECT_EQ(vista.Mensajes.back().Texto,
              "No se puede guardar el archivo \xAB" + Ruta("falta/x.txt") + "\xBB: no existe el archivo o la carpeta.");
    fs::permissions(ruta, fs::perms::owner_all);
}

TEST_F(Archivos, UnArchivoUtf8SeVuelveAGuardarEnUtf8) {
    Abre(Crea("utf8.txt", "'a\xC3\xB1o \xE2\x82\xAC\r\ny = x"));
    // In memory each character takes one byte of Windows-1252: C3 B1 becomes F1 and E2 82 AC, the
    // euro sign, becomes 80. Nothing is lost, so there is no message, and saving turns them back
    // into the same UTF-8 bytes.
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"'a\xF1o \x80", "y = x"}));
    EXPECT_TRUE(vista.Mensajes.empty());
    Teclea("\xE9");
    ed.Guardar_Click();
    EXPECT_TRUE(vista.PreguntasEncima.empty());
    EXPECT_EQ(Contenido(Ruta("utf8.txt")), "\xC3\xA9'a\xC3\xB1o \xE2\x82\xAC\r\ny = x");
    GuardaComo(Ruta("copia.txt"));
    EXPECT_EQ(Contenido(Ruta("copia.txt")), Contenido(Ruta("utf8.txt")));
    ed.Nuevo_Click();
    Teclea("\xE9");
    GuardaComo(Ruta("nuevo.txt"));
    EXPECT_EQ(Contenido(Ruta("nuevo.txt")), "\xC3\xA9\n") << "uno nuevo va en UTF-8";
}

// Lo que se perdió al abrir se dice una vez, y guardar encima pregunta antes: por omisión
// se guarda con otro nombre y el archivo queda como estaba.
TEST_F(Archivos, UnArchivoQueNoCabeEnteroAvisaYNoSeGuardaEncimaSinPreguntar) {
    // Two characters have no place in Windows-1252 and become "?", and the row of 302 z is cut at
    // 256, losing 302 - 256 = 46. Those are the 2, 1 and 46 expected in the message below.
    const std::string original = "x \xCF\x80 \xE2\x89\x88\r\n" + std::string(302, 'z');
    const std::string ruta = Crea("griego.txt", original);
    Abre(ruta);
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto, TextoCambiosLectura({2, 1, 46, 0}, "griego.txt"));
    EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"x ? ?", std::string(256, 'z')}));
    EXPECT_FALSE(E().Modificado);

    Teclea("1");
    vista.ArchivoGuardar.reset();
    ed.Guardar_Click();  // por omisión: otro nombre; el diálogo se cancela
    ASSERT_EQ(vista.PreguntasEncima.size(), 1u);
    EXPECT_NE(vista.PreguntasEncima[0].find("\xABgriego.txt\xBB"), std::string::npos);
    EXPECT_EQ(vista.NombresPropuestos.size(), 1u);
    EXPECT_EQ(Contenido(ruta), original);

    // Cancelar ends the command there: the dialog is not opened, so the count of proposed names
    // stays at 1.
    vista.RespuestasEncima = {RespuestaGuardarEncima::Cancelar};
    ed.Guardar_Click();
    EXPECT_EQ(vista.NombresPropuestos.size(), 1u);
    EXPECT_EQ(Contenido(ruta), original);

    // Elegir el mismo archivo en el diálogo también pregunta.
    vista.RespuestasEncima = {RespuestaGuardarEncima::GuardarComo, RespuestaGuardarEncima::Cancelar};
    vista.ArchivoGuardar = ruta;
    ed.GuardarComo_Click();  // pregunta, vuelve al diálogo y pregunta otra vez
    // Questions: one from the first save, one cancelled, and two here, 4 in all. Dialogs: one from
    // the first save and two here, 3 in all, because answering GuardarComo opens the dialog again
    // and the same path raises the question again.
    EXPECT_EQ(vista.PreguntasEncima.size(), 4u);
    EXPECT_EQ(vista.NombresPropuestos.size(), 3u);
    EXPECT_EQ(Contenido(ruta), original);

    GuardaComo(Ruta("otro.txt"));
    // A different target needs no question. The CR LF of the original is kept, and no final break
    // is added because the original had none.
    EXPECT_EQ(Contenido(Ruta("otro.txt")), "1x ? ?\r\n" + std::string(256, 'z'));
    EXPECT_FALSE(E().Modificado);
    // El documento ya está entero en su archivo: no hay nada más que perder.
    vista.PreguntasEncima.clear();
    Teclea("2");
    ed.Guardar_Click();
    EXPECT_TRUE(vista.PreguntasEncima.empty());
    EXPECT_EQ(Contenido(Ruta("otro.txt")), "12x ? ?\r\n" + std::string(256, 'z'));
}

TEST_F(Archivos, GuardarEncimaConPermisoYaNoVuelveAPreguntar) {
    const std::string ruta = Crea("largo.txt", std::string(300, 'a'));
    Abre(ruta);
    vista.RespuestasEncima = {RespuestaGuardarEncima::GuardarEncima};
    // Nothing has been edited, yet Guardar writes: the file shrinks from 300 bytes to the 256 that
    // fit in a row. From then on file and document agree, so later saves have nothing to ask.
    ed.Guardar_Click();
    EXPECT_EQ(vista.PreguntasEncima.size(), 1u);
    EXPECT_EQ(Contenido(ruta), std::string(256, 'a'));
    Pulsa(Tecla::Intro);
    ed.Guardar_Click();
    EXPECT_EQ(vista.PreguntasEncima.size(), 1u);
    EXPECT_EQ(Contenido(ruta), "\n" + std::string(256, 'a')) << "sin saltos en el archivo, el de Linux";
}

// Si otro programa cambió el archivo después de abrirlo o guardarlo, guardar pregunta.
TEST_F(Archivos, ElArchivoCambiadoPorOtroProgramaNoSeSobrescribeSinPreguntar) {
    const std::string ruta = Crea("compartido.txt", "y = x");
    Abre(ruta);
    Teclea("1");
    ed.Guardar_Click();
    EXPECT_TRUE(vista.PreguntasEncima.empty());  // lo escrito por el propio editor no cuenta
    // Rewrites the file behind the editor's back. The save that follows has no answer prepared,
    // and it must leave the other program's text in place.
    Crea("compartido.txt", "y = x^3 de otro programa");
    Teclea("2");
    ed.Guardar_Click();
    ASSERT_EQ(vista.PreguntasEncima.size(), 1u);
    // The literal is split after \xAB because a hex escape takes in all the hex digits that
    // follow, and the "c" of "compartido" would be one of them.
    EXPECT_EQ(vista.PreguntasEncima[0],
              "Otro programa ha cambiado el archivo \xAB" "compartido.txt\xBB desde que se abri\xF3 o se guard\xF3. "
              "Si lo guarda encima, esos cambios se perder\xE1n.\r\n\xBFGuardarlo encima o con otro nombre?");
    EXPECT_EQ(Contenido(ruta), "y = x^3 de otro programa");

    vista.RespuestasEncima = {RespuestaGuardarEncima::GuardarEncima};
    ed.Guardar_Click();
    EXPECT_EQ(Contenido(ruta), "12y = x");
    // Borrado por otro: no hay nada que perder, se vuelve a crear.
    fs::remove(ruta);
    Teclea("3");
    ed.Guardar_Click();
    // The count is still 2, one for each save over the changed text; recreating the deleted file
    // added none.
    EXPECT_EQ(vista.PreguntasEncima.size(), 2u);
    EXPECT_EQ(Contenido(ruta), "123y = x");
}

TEST_F(Archivos, UnArchivoBinarioSeAbreSinDaño) {
    std::string bytes;
    // 37 is odd, so i * 37 modulo 256 goes through all 256 byte values before repeating. The file
    // therefore holds NULs, CR, LF and bytes that are not valid UTF-8.
    for (int i = 0; i < 2000; ++i) bytes += static_cast<char>((i * 37) % 256);
    Abre(Crea("binario.bin", bytes));
    EXPECT_TRUE(E().TieneArchivo);
    EXPECT_GT(E().Filas.NumFilas(), 1);
    for (int32_t f = 0; f < E().Filas.NumFilas(); ++f) EXPECT_LE(ed.LongFila(f), 256);
    ed.ActView();
    EXPECT_FALSE(ed.Dibujo().Tramos.empty());
    // There is nothing to compare after these keys: the test passes if moving and selecting by
    // word over arbitrary bytes does not crash.
    Pulsa(Tecla::Fin, kCtrl);
    Pulsa(Tecla::Izquierda, kCtrl | kMayus);
}

// El salto del final se conserva aunque se escriba detrás (como hace Derivar).
TEST_F(Archivos, ElSaltoFinalSeConservaAlGuardar) {
    const std::string ruta = Crea("final.txt", "y = x^2\n");
    Abre(ruta);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"y = x^2"});
    // Derivar adds two rows after the last one. The final break is a property of the document, not
    // of the row it followed, so it ends up after the new text.
    ed.Derivar_Click(AjustesDerivacion{});
    ed.Guardar_Click();
    EXPECT_EQ(Contenido(ruta), "y = x^2\n'Derivada hallada:\n'dy/dx = 2*x\n");
    Abre(Crea("sin.txt", "y = x^2"));
    Teclea("1");
    ed.Guardar_Click();
    EXPECT_EQ(Contenido(Ruta("sin.txt")), "1y = x^2");
}

// Un documento lleno (4096 líneas) se guarda y se vuelve a abrir entero, sin aviso.
TEST_F(Archivos, UnDocumentoLlenoSeVuelveAAbrirEntero) {
    Carga(Numeradas(kMaxFilasPartir));
    const std::string texto = ed.GetTexto();
    GuardaComo(Ruta("lleno.txt"));
    vista.Mensajes.clear();
    Abre(Ruta("lleno.txt"));
    EXPECT_TRUE(vista.Mensajes.empty());
    // If the saved file ends in a break, that break must not count as row 4097, or the full
    // document would no longer fit when read back.
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    EXPECT_EQ(ed.GetTexto(), texto);
}

// Saltos mezclados y UTF-16 se dicen al abrir, como los demás cambios; como no se pierde
// nada, guardar encima no pregunta.
TEST_F(Archivos, LosCambiosDeFormaSeDicenAlAbrir) {
    const std::string mezclado = Crea("mezcla.txt", "y = x\r\n'a\nb\n");
    // The length is given because the text contains NULs: two bytes of byte order mark and four
    // characters of two bytes each make 10.
    const std::string utf16 = Crea("u16.txt", std::string("\xFF\xFEy\0=\0\xF1\0\n\0", 10));
    for (const std::string& ruta : {mezclado, utf16}) {
        SCOPED_TRACE(ruta);
        vista.Mensajes.clear();
        vista.PreguntasEncima.clear();
        Abre(ruta);
        ASSERT_EQ(vista.Mensajes.size(), 1u);
        EXPECT_NE(vista.Mensajes[0].Texto.find("sin perder nada"), std::string::npos) << vista.Mensajes[0].Texto;
        Teclea("1");
        ed.Guardar_Click();
        EXPECT_TRUE(vista.PreguntasEncima.empty());
    }
    // Two of the three breaks were LF, yet CR LF is written throughout: the most frequent one does
    // not decide.
    EXPECT_EQ(Contenido(mezclado), "1y = x\r\n'a\r\nb\r\n");
    // UTF-16 is not kept: the file is rewritten as UTF-8 without a byte order mark, and F1 becomes
    // C3 B1.
    EXPECT_EQ(Contenido(utf16), "1y=\xC3\xB1\n");
}

// Un archivo de Windows-1252 cuyos bytes, tras editarlo, serían UTF-8 válido se leería como
// otro texto: se guarda en UTF-8 y se dice.
TEST_F(Archivos, LoGuardadoSeVuelveALeerComoSeGuardo) {
    // E9 followed by CR is not valid UTF-8, so the file is read as Windows-1252 and C3 B1 are two
    // characters. The two backspaces remove E9 and the space; the C3 B1 left over would by
    // themselves read as a single "ñ". Written in UTF-8, the two characters take four bytes: C3 83
    // C2 B1.
    const std::string ruta = Crea("ansi.txt", "'\xC3\xB1 \xE9\r\n");
    Abre(ruta);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"'\xC3\xB1 \xE9"});
    Pulsa(Tecla::Fin);
    Pulsa(Tecla::Retroceso, 0, 2);
    const std::string texto = ed.GetTexto();
    ed.Guardar_Click();
    EXPECT_EQ(Contenido(ruta), "'\xC3\x83\xC2\xB1\r\n");
    EXPECT_FALSE(vista.Avisos.empty());
    Abre(ruta);
    EXPECT_EQ(ed.GetTexto(), texto);
}

// Ida y vuelta con muchos archivos: lo que se lee tras guardar es siempre lo guardado y,
// sin tocar nada ni avisar de cambios al abrir, el archivo queda byte a byte como estaba.
TEST_F(Archivos, IdaYVueltaDeMuchosArchivos) {
    // The pieces include halves of UTF-8 sequences, byte order marks and bytes without a character
    // in Windows-1252, so that chance joins them into doubtful encodings. The NUL needs its
    // explicit length, or the piece would be empty.
    const std::string_view piezas[] = {"y = x^2", "'a\xF1o", "\xC3\xB1", "\xE2\x82\xAC", "\xC3", "\x81\x8D\x8F\x90\x9D",
                                       "\r\n", "\n", "\r", "\t", std::string_view("\0", 1), "\xEF\xBB\xBF", "x",
                                       " ", "\xFF\xFE", "\xE9"};
    // The seed is fixed, so each run builds the same 400 files and a failure can be repeated by
    // its case number. It must not be zero, since shifts and xors would then give nothing but
    // zeros.
    uint64_t azar = 0x9E3779B97F4A7C15ull;
    auto siguiente = [&] {
        azar ^= azar << 13;
        azar ^= azar >> 7;
        azar ^= azar << 17;
        return azar;
    };
    for (int caso = 0; caso < 400; ++caso) {
        std::string bytes;
        // From 0 to 11 pieces, so the empty file comes up too.
        const int n = static_cast<int>(siguiente() % 12);
        for (int i = 0; i < n; ++i) bytes += piezas[siguiente() % std::size(piezas)];
        SCOPED_TRACE(::testing::Message() << "caso " << caso << ": " << ::testing::PrintToString(bytes));
        const std::string ruta = Crea("ida.txt", bytes);
        vista.Mensajes.clear();
        Abre(ruta);
        const bool avisado = !vista.Mensajes.empty();
        ed.Guardar_Click();
        // If opening gave a message, the save may change the bytes and they are not compared. The
        // text must match on reopening in both cases.
        if (!avisado) {
            EXPECT_EQ(Contenido(ruta), bytes);
        }
        const std::string leido = ed.GetTexto();
        Abre(ruta);
        EXPECT_EQ(ed.GetTexto(), leido);
        // Ahora con algo escrito en medio.
        ed.MueveCursor(0, static_cast<int16_t>(std::min<int>(ed.LongFila(0), static_cast<int>(siguiente() % 4))));
        // The first six pieces contain no line breaks or NULs, but they do include loose bytes
        // that can form or break a UTF-8 sequence with their neighbours.
        Teclea(piezas[siguiente() % 6]);
        const std::string editado = ed.GetTexto();
        // Without this answer, a file that lost something on opening would not be overwritten, and
        // the typed text would never reach the disk.
        vista.RespuestasEncima = {RespuestaGuardarEncima::GuardarEncima};
        ed.Guardar_Click();
        Abre(ruta);
        EXPECT_EQ(ed.GetTexto(), editado);
    }
}

// The print dialog's answer has three states: true prints the selection, false the whole document,
// and empty means cancelled. Four clicks thus leave three printed texts, and cancelling is not
// reported as an error.
TEST_F(Archivos, ImprimeLaSeleccionOTodoElDocumento) {
    Carga("abc\r\ndef");
    vista.Impresion = false;
    ed.Imprimir_Click();
    // From row 0, column 1 to row 1, column 1: "bc", the break and "d".
    ed.SeleccionaRango({0, 1}, {1, 1});
    vista.Impresion = true;
    ed.Imprimir_Click();
    vista.Impresion = false;  // se quitó la opción de la selección
    ed.Imprimir_Click();
    vista.Impresion.reset();  // cancelado
    ed.Imprimir_Click();
    EXPECT_EQ(vista.Impresos, (std::vector<std::string>{"abc\r\ndef", "bc\r\nd", "abc\r\ndef"}));
    EXPECT_TRUE(vista.Mensajes.empty());

    vista.Impresion = false;
    vista.ErrorImpresion = "La impresora no responde.";
    ed.Imprimir_Click();
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto, "La impresora no responde.");
    EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
}

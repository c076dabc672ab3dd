// Frontera entre Unicode (UTF-8) y el texto de un byte (Windows-1252) del núcleo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calquin {

// Un carácter sin forma de un byte, o una secuencia UTF-8 inválida, pasa a ser "?".
std::string AnsiDeUtf8(std::string_view utf8);
// Lo mismo, sumando a sinForma cuántos "?" no venían en el texto: así la ventana puede decir
// que un carácter tecleado o pegado no cabe en un guion en vez de escribirlo mal callando.
std::string AnsiDeUtf8(std::string_view utf8, int64_t& sinForma);
std::string Utf8DeAnsi(std::string_view ansi);

// Cierto si los bytes son UTF-8 válido y contienen algún carácter no ASCII: así se
// reconocen los archivos escritos por otros editores.
bool EsUtf8NoAscii(std::string_view bytes);

}  // namespace calquin

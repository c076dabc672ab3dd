// Frontera entre Unicode (UTF-8) y el texto de un byte (Windows-1252) del núcleo.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

// Un carácter sin forma de un byte, o una secuencia UTF-8 inválida, pasa a ser "?".
std::string AnsiDeUtf8(std::string_view utf8);
std::string Utf8DeAnsi(std::string_view ansi);

// Cierto si los bytes son UTF-8 válido y contienen algún carácter no ASCII: así se
// reconocen los archivos escritos por otros editores.
bool EsUtf8NoAscii(std::string_view bytes);

}  // namespace calquin

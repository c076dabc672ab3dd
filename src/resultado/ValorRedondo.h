// El número más redondo a menos de un margen: lo que se elige con un clic no arrastra el ruido del píxel.
#pragma once

namespace calquin {

// El de menos cifras decimales en [v - margen, v + margen] (0 si cabe); v si margen no es
// positivo o v no es finito.
double ValorRedondo(double v, double margen);

}  // namespace calquin

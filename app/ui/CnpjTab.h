#pragma once
#include <QWidget>

namespace gondar::app {

// Builds the "Consulta CNPJ" page: the input row with the CNPJ, the buttons and the CNPJ history.
void buildCnpjTab(QWidget* page);

} // namespace gondar::app

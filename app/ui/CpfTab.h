#pragma once
#include "app/shell/RecordField.h"

#include <QWidget>
#include <span>

namespace gondar::app {

// Builds the "Consulta CPF" page: the group "Busca CPF" with the CPF, the birth date and the button, and the
// group "RESULTADO" with the boxes of the person record (empty and read-only until a lookup fills it).
void buildCpfTab(QWidget* page);

// The controls of the page that show one field of the person record, and the field each one shows.
std::span<const RecordField> personRecordFields();

} // namespace gondar::app

#pragma once
#include "app/shell/RecordField.h"

#include <QWidget>
#include <span>

namespace gondar::app {

// Builds the "Consulta CNPJ" page: the input row with the CNPJ, the buttons and the CNPJ history, and below
// it the boxes of the company record (empty and read-only until a lookup fills the record).
void buildCnpjTab(QWidget* page);

// The controls of the page that show one field of the company record, and the field each one shows.
std::span<const RecordField> companyRecordFields();

} // namespace gondar::app

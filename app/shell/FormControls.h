/*
 * Keeps a compile-time table of control names with their kinds and answers from it which kind a
 * name has and whether that kind takes a given use. requireControl joins the two: it looks the
 * name up with formControlKind, tests the kind with accepts, and on refusal words the error with
 * detail::neededKind. The table is constant and the functions hold no state, so they can be called
 * in any order. A control that is missing from the table is refused by requireControl for every
 * use, visibility included.
 */
#pragma once
// The controls of the main window that the presenters may address, each with its kind, and what each kind
// accepts. The real window and the scripted test window check names against this table.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gondar::app {

// The kinds prefixed Data are separate values, so a rule meant for both forms has to name both, as
// accepts does for CheckBox and DataCheckBox. A kind added here takes only Visibility and Enabled
// until accepts or isTextBox lists it.
enum class ControlKind {
    Edit,
    MaskedEdit,
    DropDown,
    Memo,
    Label,
    CheckBox,
    RadioGroup,
    Button,
    FlatButton,
    DataEdit,
    DataMemo,
    DataCheckBox,
    DataGrid,
    Navigator,
    DatePicker,
};

// What an operation does with a control (visibility applies to every kind).
enum class ControlUse { Text, Check, Selection, Visibility, FontColor, Items, Enabled, Columns };

// The name is a view and owns nothing; the entries below point at string literals, which live as
// long as the program. An entry built from a temporary string would dangle.
struct FormControl {
    std::string_view name;
    ControlKind kind;
};

// Names are matched exactly, case included, and the first match wins, so a second entry with the
// same name would never be reached. The order otherwise has no effect on the result.
inline constexpr FormControl kFormControls[] = {
    // Page "NFe".
    {"Edit1", ControlKind::Edit},
    {"chLeitor", ControlKind::CheckBox},
    {"chCega", ControlKind::CheckBox},
    {"cbCampo", ControlKind::DropDown},
    {"edtParam", ControlKind::DropDown},
    {"lbQTD", ControlKind::Label},
    {"lbCanceladas", ControlKind::Label},
    {"chApaga", ControlKind::CheckBox},
    {"btnProcessarXMLs", ControlKind::Button},
    {"btnXMLs", ControlKind::Button},
    {"Button2", ControlKind::Button},
    {"Button4", ControlKind::Button},
    {"DBGrid1", ControlKind::DataGrid},
    {"mXML", ControlKind::Memo},
    {"chInfCpl", ControlKind::CheckBox},
    {"chTdsInf", ControlKind::CheckBox},
    {"edtLogo", ControlKind::Edit},
    {"rgXMLs", ControlKind::RadioGroup},
    {"btnImpNotas", ControlKind::Button},
    {"dbMapa", ControlKind::DataEdit},
    {"DBEdit3", ControlKind::DataEdit},
    {"DBEdit1", ControlKind::DataEdit},
    {"DBEdit4", ControlKind::DataEdit},
    {"dbID", ControlKind::DataEdit},
    {"DBEdit8", ControlKind::DataEdit},
    {"DBEdit5", ControlKind::DataEdit},
    {"DBEdit10", ControlKind::DataEdit},
    {"DBEdit9", ControlKind::DataEdit},
    {"dbQTD", ControlKind::DataEdit},
    {"edtDefault", ControlKind::Edit},
    {"dbQtdConf", ControlKind::DataEdit},
    {"dQtdConf", ControlKind::DataEdit},
    {"lbSaldo", ControlKind::Label},
    {"dbConferido", ControlKind::DataCheckBox},
    {"dbnDados", ControlKind::Navigator},
    {"spdChecar", ControlKind::FlatButton},
    {"SpeedButton1", ControlKind::FlatButton},
    {"SpeedButton2", ControlKind::FlatButton},
    {"SpeedButton3", ControlKind::FlatButton},
    {"SpeedButton4", ControlKind::FlatButton},
    {"SpeedButton5", ControlKind::FlatButton},
    {"SpeedButton6", ControlKind::FlatButton},
    {"btn1", ControlKind::Button},
    {"SpeedButton7", ControlKind::FlatButton},
    {"SpeedButton8", ControlKind::FlatButton},
    {"SpeedButton9", ControlKind::FlatButton},
    {"Button1", ControlKind::Button},
    {"Button3", ControlKind::Button},
    {"Button6", ControlKind::Button},
    {"chEx", ControlKind::CheckBox},
    {"Button7", ControlKind::Button},
    {"Button9", ControlKind::Button},
    {"Button10", ControlKind::Button},
    {"CheckBox1", ControlKind::CheckBox},
    {"cbbChaves", ControlKind::DropDown},
    {"btnClear", ControlKind::Button},
    {"Memo1", ControlKind::Memo},
    {"Button5", ControlKind::Button},
    {"chTrataErro", ControlKind::CheckBox},
    {"Button11", ControlKind::Button},
    {"Button12", ControlKind::Button},
    // Page "Consulta CNPJ": the input row, then the boxes of the company record.
    {"EditCNPJ", ControlKind::MaskedEdit},
    {"ButBuscar", ControlKind::Button},
    {"BitBtn1", ControlKind::Button},
    {"btnProcessos", ControlKind::Button},
    {"cbCNPJHistorico", ControlKind::DropDown},
    {"edtBuscarEmpresa", ControlKind::Edit},
    {"Button8", ControlKind::Button},
    {"dbCapS", ControlKind::DataEdit},
    {"Edit2", ControlKind::Edit},
    {"dbStatus", ControlKind::DataEdit},
    {"DBMemo3", ControlKind::DataMemo},
    {"DBMemo2", ControlKind::DataMemo},
    {"DBMemo1", ControlKind::DataMemo},
    {"DBEdit31", ControlKind::DataEdit},
    {"DBGrid2", ControlKind::DataGrid},
    {"db_nome", ControlKind::DataEdit},
    {"db_fantasia", ControlKind::DataEdit},
    {"db_tipo", ControlKind::DataEdit},
    {"db_abertura", ControlKind::DataEdit},
    {"db_ultima_atualizacao", ControlKind::DataEdit},
    {"db_data_situacao", ControlKind::DataEdit},
    {"db_porte", ControlKind::DataEdit},
    {"db_telefone", ControlKind::DataEdit},
    {"db_email", ControlKind::DataEdit},
    {"db_motivo_situacao", ControlKind::DataEdit},
    {"db_extra", ControlKind::DataEdit},
    {"db_data_situacao_especial", ControlKind::DataEdit},
    {"db_situacao_especial", ControlKind::DataEdit},
    {"db_billing", ControlKind::DataEdit},
    {"db_situacao", ControlKind::DataEdit},
    {"db_cnpj", ControlKind::DataEdit},
    {"db_logradouro", ControlKind::DataEdit},
    {"db_numero", ControlKind::DataEdit},
    {"db_bairro", ControlKind::DataEdit},
    {"db_cep", ControlKind::DataEdit},
    {"db_municipio", ControlKind::DataEdit},
    {"db_uf", ControlKind::DataEdit},
    {"db_complemento", ControlKind::DataEdit},
    {"db_natureza_juridica", ControlKind::DataEdit},
    // Page "Consulta CPF".
    {"edtCPF", ControlKind::Edit},
    {"mkNascimento", ControlKind::MaskedEdit},
    {"DatePicker1", ControlKind::DatePicker},
    {"btnConsCPF", ControlKind::Button},
    {"DBEdit35", ControlKind::DataEdit},
    {"DBEdit14", ControlKind::DataEdit},
    {"DBEdit29", ControlKind::DataEdit},
    {"DBEdit2", ControlKind::DataEdit},
    {"edtDataHora", ControlKind::Edit},
};

// The kind of the control of that name; none when the form has no such control.
// The key list, which the list, the downloads and the menu all work on.
inline constexpr const char* kKeyListControl = "cbbChaves";

inline std::optional<ControlKind> formControlKind(std::string_view name);

// Whether a control of this kind takes that use.
inline bool accepts(ControlKind kind, ControlUse use);

// The kind of the named control, checked for the use; throws std::logic_error when the form has no such
// control or the control is of another kind.
inline ControlKind requireControl(std::string_view name, ControlUse use);

namespace detail {

// Covers single-line boxes only. Drop-downs and memos answer false, so accepts adds them itself
// for Text but not for FontColor: DBMemo1, a DataMemo, takes Text and is refused for FontColor.
inline bool isTextBox(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MaskedEdit:
    case ControlKind::DataEdit:
        return true;
    default:
        return false;
    }
}

// How the refusal names what the operation needed, e.g. "O controle lbSaldo não é uma caixa de seleção".
inline const char* neededKind(ControlUse use) {
    // The results are Portuguese noun phrases with their article, because requireControl puts them
    // straight after "não é".
    switch (use) {
    case ControlUse::Text:
        return "um campo, lista, memo, rótulo ou botão com texto";
    case ControlUse::Check:
        return "uma caixa de seleção";
    case ControlUse::Selection:
        return "um grupo de opções";
    case ControlUse::FontColor:
        return "um campo ou rótulo com cor de fonte";
    case ControlUse::Items:
        return "uma lista suspensa";
    case ControlUse::Columns:
        return "uma grade";
    // accepts grants these two uses to every kind, so requireControl never asks for their wording;
    // they are listed to keep the switch complete.
    case ControlUse::Visibility:
    case ControlUse::Enabled:
        break;
    }
    // Also the answer for a value outside the enumerators, so that every path returns a valid
    // string.
    return "um controle";
}

} // namespace detail

// A linear search from the top of the table. "mXML" gives Memo, while "mxml" runs through every
// entry and gives none.
inline std::optional<ControlKind> formControlKind(std::string_view name) {
    for (const auto& control : kFormControls)
        if (control.name == name) return control.kind;
    // An empty name ends here too, since no entry has one.
    return std::nullopt;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ControlUse grows. Until a new use gets its case, it falls through to the refusal at the end.
inline bool accepts(ControlKind kind, ControlUse use) {
    switch (use) {
    case ControlUse::Visibility:
    case ControlUse::Enabled:
        return true;
    case ControlUse::Columns:
        return kind == ControlKind::DataGrid;
    case ControlUse::Text:
        // Text includes captions, which is why labels and both button kinds pass: lbQTD can show a
        // count and btnProcessarXMLs a progress step. Check boxes, radio groups, grids, the
        // navigator and the date picker are refused.
        return detail::isTextBox(kind) || kind == ControlKind::DropDown || kind == ControlKind::Memo ||
               kind == ControlKind::DataMemo || kind == ControlKind::Label || kind == ControlKind::Button ||
               kind == ControlKind::FlatButton;
    case ControlUse::Check:
        return kind == ControlKind::CheckBox || kind == ControlKind::DataCheckBox;
    case ControlUse::Selection:
        return kind == ControlKind::RadioGroup;
    // Narrower than Text: memos, drop-downs and buttons take text but no font colour.
    case ControlUse::FontColor:
        return detail::isTextBox(kind) || kind == ControlKind::Label;
    // Only a drop-down has items here, so cbbChaves passes and a radio group such as rgXMLs does
    // not, although it offers options too.
    case ControlUse::Items:
        return kind == ControlKind::DropDown;
    }
    return false;
}

// Both refusals are std::logic_error, because the name and the use come from the calling code and
// not from what the user typed. For example, "rgXMLs" with Selection returns RadioGroup, while
// with Items it throws "O controle rgXMLs não é uma lista suspensa".
inline ControlKind requireControl(std::string_view name, ControlUse use) {
    const auto kind = formControlKind(name);
    // Tested first because the next step dereferences kind, which is undefined on an empty
    // optional.
    if (!kind) throw std::logic_error("O formulário não tem o controle " + std::string(name));
    if (!accepts(*kind, use))
        throw std::logic_error("O controle " + std::string(name) + " não é " + detail::neededKind(use));
    return *kind;
}

} // namespace gondar::app

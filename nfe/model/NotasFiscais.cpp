/*
 * Appends a new document and copies five defaults from Configuracoes into it; changing
 * Configuracoes later does not alter documents already added.
 */
#include "nfe/model/NotasFiscais.h"

namespace gondar::nfe {

NotaFiscal& TNotasFiscais::Add() {
    NotaFiscal& item = items_.New();
    TNFe& nfe = item.NFe;
    nfe.infNFe.versao = Configuracoes.VersaoDF;
    nfe.ide.mod = Configuracoes.ModeloDF;
    nfe.ide.tpAmb = Configuracoes.Ambiente;
    nfe.ide.tpEmis = Configuracoes.FormaEmissao;
    nfe.ide.tpImp = Configuracoes.TipoDANFE;
    return item;
}

} // namespace gondar::nfe

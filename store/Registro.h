#pragma once
// The food line's record: its twenty fields by name, what each holds, and the headings and keys
// under which the tool's CSV and JSON write them.
#include <array>
#include <string>
#include <string_view>

#include "NumUnit.h"

namespace zavo {

// The fields of a food line, numbered from 1 as CamTex counts them.
enum TCampoAlimento : int {
    kCampoNome = 1,
    kCampoEnergia = 2,
    kCampoUmidade = 3,
    kCampoProteinas = 4,
    kCampoLipidios = 5,
    kCampoCarboidratos = 6,
    kCampoFibra = 7,
    kCampoCinzas = 8,
    kCampoCalcio = 9,
    kCampoFosforo = 10,
    kCampoFerro = 11,
    kCampoRetinol = 12,
    kCampoVitaminaB1 = 13,
    kCampoVitaminaB2 = 14,
    kCampoNiacina = 15,
    kCampoVitaminaC = 16,
    kCampoParteNaoComestivel = 17,
    kCampoObservacoes = 18,
    kCampoNomeCientifico = 19,
    kCampoGrupo = 20,  // the group's code
};
inline constexpr int kCamposAlimento = 20;

// The fields of a group line.
enum TCampoGrupo : int {
    kGrupoCodigo = 1,
    kGrupoNome = 2,
};

// What a field holds.
enum class TTipoCampo {
    Texto,       // the name, the scientific name
    Quantidade,  // a nutrient per 100 g of edible part, scaled to the portion: a number or "n.d."
    Parte,       // the non-edible share in percent: a number, "n.d." or nothing
    Contagem,    // the number of observations: a number, "n.d." or nothing
    Codigo,      // the group's code
};

struct TDescricaoCampo {
    int Campo;
    TTipoCampo Tipo;
    const char* Titulo;  // the CSV heading (UTF-8)
    const char* Chave;   // the JSON key
};

// The twenty fields in order, then the export's own column 21, the group's name.
inline constexpr std::array<TDescricaoCampo, 21> kRegistro = {{
    {kCampoNome, TTipoCampo::Texto, "Alimento", "nome"},
    {kCampoEnergia, TTipoCampo::Quantidade, "Energia (kcal)", "energia_kcal"},
    {kCampoUmidade, TTipoCampo::Quantidade, "Umidade (g)", "umidade_g"},
    {kCampoProteinas, TTipoCampo::Quantidade, "Prote\u00EDnas (g)", "proteinas_g"},
    {kCampoLipidios, TTipoCampo::Quantidade, "Lip\u00EDdios (g)", "lipidios_g"},
    {kCampoCarboidratos, TTipoCampo::Quantidade, "Carboidratos (g)", "carboidratos_g"},
    {kCampoFibra, TTipoCampo::Quantidade, "Fibra alimentar (g)", "fibra_alimentar_g"},
    {kCampoCinzas, TTipoCampo::Quantidade, "Cinzas (g)", "cinzas_g"},
    {kCampoCalcio, TTipoCampo::Quantidade, "C\u00E1lcio (mg)", "calcio_mg"},
    {kCampoFosforo, TTipoCampo::Quantidade, "F\u00F3sforo (mg)", "fosforo_mg"},
    {kCampoFerro, TTipoCampo::Quantidade, "Ferro (mg)", "ferro_mg"},
    {kCampoRetinol, TTipoCampo::Quantidade, "Retinol equivalente (\u00B5g)", "retinol_equivalente_ug"},
    {kCampoVitaminaB1, TTipoCampo::Quantidade, "Vitamina B1 (mg)", "vitamina_b1_mg"},
    {kCampoVitaminaB2, TTipoCampo::Quantidade, "Vitamina B2 (mg)", "vitamina_b2_mg"},
    {kCampoNiacina, TTipoCampo::Quantidade, "Niacina (mg)", "niacina_mg"},
    {kCampoVitaminaC, TTipoCampo::Quantidade, "Vitamina C (mg)", "vitamina_c_mg"},
    {kCampoParteNaoComestivel, TTipoCampo::Parte, "Parte n\u00E3o comest\u00EDvel (%)", "parte_nao_comestivel_pct"},
    {kCampoObservacoes, TTipoCampo::Contagem, "N\u00FAmero de observa\u00E7\u00F5es", "numero_observacoes"},
    {kCampoNomeCientifico, TTipoCampo::Texto, "Nome cient\u00EDfico", "nome_cientifico"},
    {kCampoGrupo, TTipoCampo::Codigo, "C\u00F3digo do grupo", "codigo_grupo"},
    {kCampoGrupo + 1, TTipoCampo::Texto, "Grupo", "grupo"},
}};

inline constexpr const TDescricaoCampo& DescricaoCampo(int campo) {
    return kRegistro[static_cast<std::size_t>(campo - 1)];
}

// Fields that hold numbers: the nutrients, the non-edible share and the observations.
inline constexpr bool CampoNumerico(int campo) {
    if (campo < 1 || campo > kCamposAlimento) return false;
    const TTipoCampo t = DescricaoCampo(campo).Tipo;
    return t == TTipoCampo::Quantidade || t == TTipoCampo::Parte || t == TTipoCampo::Contagem;
}
// Fields that must hold a number or "n.d." (never nothing): the nutrients.
inline constexpr bool CampoQuantidade(int campo) {
    return campo >= 1 && campo <= kCamposAlimento && DescricaoCampo(campo).Tipo == TTipoCampo::Quantidade;
}

// The value that is not known.
inline constexpr std::string_view kNaoDeterminado = "n.d.";

// The texts a value may be instead of a number, as the tables print them: not determined, trace,
// not applicable, under review, none.
inline constexpr bool TextoDeValor(std::string_view v) {
    return v == kNaoDeterminado || v == "Tr" || v == "NA" || v == "*" || v == "-";
}

// The widest value the sheet shows whole: its value column is 15 characters.
inline constexpr std::size_t kLarguraValor = 15;

// What is wrong with the stored value of a field that holds numbers, in the words of the tool's
// reports; empty when nothing is. A value is a number as the tables write it (decimal comma),
// one of TextoDeValor's texts, or nothing where the field may be empty; no amount is negative, and a number is no
// wider than the sheet's value column.
// The same of a number as the tables write it (NumeroSimples), known to be one.
inline std::string ProblemaDoNumero(std::string_view v) {
    if (v.front() == '-') return "quantidade negativa";
    if (v.size() > kLarguraValor) return "número com mais de 15 caracteres, mais do que a ficha mostra";
    return {};
}
inline std::string ProblemaDoValor(int campo, std::string_view v) {
    if (TextoDeValor(v) || (v.empty() && !CampoQuantidade(campo))) return {};
    if (!NumeroSimples(v)) return "não é número nem \"n.d.\"";
    return ProblemaDoNumero(v);
}

static_assert([] {
    for (std::size_t i = 0; i < kRegistro.size(); ++i)
        if (kRegistro[i].Campo != static_cast<int>(i) + 1) return false;
    return true;
}());

}  // namespace zavo

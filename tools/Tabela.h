#pragma once
// The food line's fields as the columns of a CSV and the keys of JSON: what `exporta` writes and
// `importa-csv` reads back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

inline constexpr int kCamposAlimento = 20;

struct TColunaCsv {
    const char* Titulo;  // the CSV header's title (UTF-8)
    const char* Chave;   // the JSON key
};

// Columns 1 to 20 are the food line's fields; column 21, the group's name, is the export's own.
inline constexpr std::array<TColunaCsv, 21> kColunas = {{
    {"Alimento", "nome"},
    {"Energia (kcal)", "energia_kcal"},
    {"Umidade (g)", "umidade_g"},
    {"Prote\u00EDnas (g)", "proteinas_g"},
    {"Lip\u00EDdios (g)", "lipidios_g"},
    {"Carboidratos (g)", "carboidratos_g"},
    {"Fibra alimentar (g)", "fibra_alimentar_g"},
    {"Cinzas (g)", "cinzas_g"},
    {"C\u00E1lcio (mg)", "calcio_mg"},
    {"F\u00F3sforo (mg)", "fosforo_mg"},
    {"Ferro (mg)", "ferro_mg"},
    {"Retinol equivalente (\u00B5g)", "retinol_equivalente_ug"},
    {"Vitamina B1 (mg)", "vitamina_b1_mg"},
    {"Vitamina B2 (mg)", "vitamina_b2_mg"},
    {"Niacina (mg)", "niacina_mg"},
    {"Vitamina C (mg)", "vitamina_c_mg"},
    {"Parte n\u00E3o comest\u00EDvel (%)", "parte_nao_comestivel_pct"},
    {"N\u00FAmero de observa\u00E7\u00F5es", "numero_observacoes"},
    {"Nome cient\u00EDfico", "nome_cientifico"},
    {"C\u00F3digo do grupo", "codigo_grupo"},
    {"Grupo", "grupo"},
}};

// The value that is not known.
inline constexpr std::string_view kNaoDeterminado = "n.d.";

// Fields 2 to 18 hold numbers ("n.d." when not known); 1 and 19 text; 20 the group code.
inline constexpr bool CampoNumerico(int campo) {
    return campo >= 2 && campo <= 18;
}

// A number as the tables write it: an optional "-", digits, and optionally the decimal
// separator followed by digits.
inline bool NumeroSimples(std::string_view t, char separador) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t ini = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == ini) return false;
    if (i == t.size()) return true;
    if (t[i] != separador) return false;
    const std::size_t dec = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > dec && i == t.size();
}

}  // namespace zavo

#pragma once
// What the keyword field reads as after a text is typed or pasted into the empty field, under
// the root locale: one table for the field's own rules, the window and zavo-dados lista.
#include <string>
#include <vector>

namespace zavo::teste {

struct CasoCampoPalavras {
    const char* nome;
    std::string digitado;  // UTF-8
    std::string texto;     // UTF-8, the field's text
};

inline const std::vector<CasoCampoPalavras>& CasosCampoPalavras() {
    static const std::vector<CasoCampoPalavras> casos = {
        {"letras_a_z", "arroz doce", "ARROZ DOCE"},
        {"acentos", "maçã fuji", "MAÇÃ FUJI"},
        {"trema", "lingüiça", "LINGÜIÇA"},
        {"y_com_trema", "ÿ", "Ÿ"},
        // Upper cases of two characters, or outside the code page, leave the letter as typed.
        {"eszett", "maß", "MAß"},
        {"micro", "5µg", "5µG"},
        {"brancos_ficam", " a  b ", " A  B "},
        {"sublinhado_no_fim_sai", "feijão__", "FEIJÃO"},
        {"sublinhado_no_meio_eh_branco", "a_b__c_", "A B  C"},
        {"sublinhado_no_inicio", "_ovo", " OVO"},
        {"so_sublinhados", "___", ""},
        {"quarenta_caracteres", std::string(45, 'a'), std::string(40, 'A')},
        {"sublinhados_apos_o_corte", std::string(39, 'b') + "__x", std::string(39, 'B')},
        {"sinais", "1-2 ,x.", "1-2 ,X."},
    };
    return casos;
}

}  // namespace zavo::teste

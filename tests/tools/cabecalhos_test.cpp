// importa-csv by headings: synonyms, accents, units, columns left out or kept as extra nutrients,
// fields with no column, the mapping file; the encoding and the separator; the cap on problems.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Ferramenta.h"

namespace {

using namespace zavo::teste;

// One importa-csv run and everything it must produce, checked exactly by ResultadoExato.
struct TCasoCabecalho {
    const char* nome;
    std::string csv;
    // Its lines are "CSV column = field". Lines starting with "#" and blank lines are allowed, and
    // a line may end in "\r\n", as the ArquivoDeColunas case shows.
    std::optional<std::string> colunas;  // the mapping file, given with --colunas
    // Extra words added after the folder and after any --colunas, such as --valores-como-estao.
    std::vector<std::string> opcoes;
    // The expected exit code: 0 for an import, 1 for content that is refused.
    int codigo;
    // on success: the food table (deciphered, CP1252), the extras file (nullopt: none written),
    // and the summary after its first two lines; on failure: stderr. {csv} stands for its path.
    std::string ing;
    std::optional<std::string> ext;
    std::string saida;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const TCasoCabecalho& c, std::ostream* os) {
    *os << c.nome;
}

class Cabecalhos : public ::testing::TestWithParam<TCasoCabecalho> {};

// Writes the case's CSV to t.csv in a new temporary folder and imports it into Dados, which does
// not exist yet, so each case starts from an empty target.
TEST_P(Cabecalhos, ResultadoExato) {
    const TCasoCabecalho& c = GetParam();
    PastaTemp d;
    Grava(d / "t.csv", c.csv);
    // The arguments' order is CSV, folder, then --colunas and the case's options. Options after
    // the files are accepted, as the Argumentos tests show for other commands.
    std::vector<std::string> args = {"importa-csv", d / "t.csv", d / "Dados"};
    if (c.colunas) {
        Grava(d / "colunas.txt", *c.colunas);
        args.insert(args.end(), {"--colunas", d / "colunas.txt"});
    }
    args.insert(args.end(), c.opcoes.begin(), c.opcoes.end());
    const TSaida r = Roda(args);
    // The exit code is asserted first and stderr is printed with it, so a wrong outcome stops the
    // case before the comparisons for the other outcome run.
    ASSERT_EQ(r.Codigo, c.codigo) << r.Erros;
    if (c.codigo != 0) {
        // The temporary path changes with each run, so expected errors hold "{csv}" and Troca puts
        // the real path in every place it appears.
        EXPECT_EQ(r.Erros, Troca(c.saida, "{csv}", d / "t.csv"));
        EXPECT_EQ(r.Saida, "");
        // A refused import leaves nothing behind: no Dados folder at all, not even a partial one.
        EXPECT_FALSE(fs::exists(d / "Dados"));
        return;
    }
    EXPECT_EQ(r.Erros, "");
    const std::vector<std::string> l = Linhas(r.Saida);
    // The first two summary lines are not compared here. The Separador test shows that the first
    // one names the separator used.
    ASSERT_GE(l.size(), 2u);
    std::string resto;
    // Each remaining line is joined back with "\n", so every expected summary, including a
    // one-line one, ends with "\n", and a missing last line shows up as a mismatch.
    for (std::size_t i = 2; i < l.size(); ++i) resto += l[i] + "\n";
    EXPECT_EQ(resto, c.saida);
    // The food table is stored enciphered, so it is read back through decifra. The expected row is
    // CP1252 text with fields split by "|" and lines ending in "\r\n". The last field is the group
    // code, given in the order groups first appear: Cereais is 01 and Leguminosas 02.
    EXPECT_EQ(Roda({"decifra", d / "Dados/ArqIng.dad"}).Saida, c.ing);
    // The extras file is compared as read from disk, without decifra. Its first row is "Alimento"
    // plus one heading per extra column, with the unit in parentheses.
    if (c.ext)
        EXPECT_EQ(Le(d / "Dados/ArqNutExt.dad"), *c.ext);
    else
        EXPECT_FALSE(fs::exists(d / "Dados/ArqNutExt.dad"));
    // Every import that succeeds must also be accepted by valida on the folder it wrote.
    const TSaida v = Roda({"valida", d / "Dados"});
    EXPECT_EQ(v.Codigo, 0) << v.Saida;
}

// The summary line printed when name, group and energy are the only fields with a column: every
// other field of the table, in the table's order, separated by "; ".
const std::string kSemTudo =
    "sem coluna, \"n.d.\" em todos os alimentos: Umidade (g); Prote\u00EDnas (g); Lip\u00EDdios (g); "
    "Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); Ferro (mg); "
    "Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); Vitamina C (mg); "
    "Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; Nome cient\u00EDfico\n";
// The rest of a line whose only value column is energy.
const std::string kSoEnergia = "|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.";

// UnidadesConvertidasExatamente works the units out by scale: 2600 mg of protein gives 2,600 g,
// 0,005 g of calcium gives 5 mg, 300 mcg of iron gives 0,300 mg, and 1 µg of vitamin C gives 0,001
// mg. Energy of 517 kJ ÷ 4,184 is about 123,57, rounded to the column's 0 decimal places to give
// 124. A unit with no conversion to the field's unit, such as "Energia (g)", refuses the whole
// file.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Cabecalhos,
    ::testing::Values(
        TCasoCabecalho{"SinonimosEmIngles",
                       "Food;Group;Water (g);Energy (kcal);Protein (g);Fat (g);Carbohydrate (g);Fiber (g);Ash (g);"
                       "Calcium (mg);Phosphorus (mg);Iron (mg);Thiamin (mg);Riboflavin (mg);Niacin (mg);"
                       "Vitamin C (mg)\r\n"
                       "Rice;Cereals;70,1;124;2,6;1,0;25,8;2,7;0,5;5;106;0,3;0,08;0,01;1,2;3,4\r\n",
                       {},
                       {},
                       0,
                       "Rice|124|70,1|2,6|1,0|25,8|2,7|0,5|5|106|0,3|n.d.|0,08|0,01|1,2|3,4|n.d.|n.d.|n.d.|01\r\n",
                       {},
                       "sem coluna, \"n.d.\" em todos os alimentos: Retinol equivalente (\u00B5g); Parte n\u00E3o "
                       "comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; Nome cient\u00EDfico\n"},
        TCasoCabecalho{"AcentosCaixaEBrancosSemImportancia",
                       "DESCRI\u00C7\u00C3O;categoria;  calorias ;\u00C1GUA;prote\u00EDnas;Lip\u00EDdeos;"
                       "Gorduras totais (g);Tiamina;Vitamina B2;Vitamina B3;\u00C1cido asc\u00F3rbico;"
                       "Nome Cient\u00EDfico;Parte n\u00E3o comest\u00EDvel;N\u00FAmero de observa\u00E7\u00F5es;"
                       "Fibra;Cinzas;C\u00E1lcio;F\u00F3sforo;Ferro;Carboidratos;Retinol\n"
                       "Arroz;Cereais;124;70,1;2,6;1,0;9,9;0,08;0,01;1,2;3,4;Oryza sativa;0;3;2,7;0,5;5;106;0,3;"
                       "25,8;7\n",
                       {},
                       {},
                       0,
                       "Arroz|124|70,1|2,6|1,0|25,8|2,7|0,5|5|106|0,3|7|0,08|0,01|1,2|3,4|0|3|Oryza sativa|01\r\n",
                       "Alimento|Gorduras totais (g)\r\nArroz|9,9\r\n",
                       "Retinol equivalente (\u00B5g): \"Retinol\"\n"
                       "1 nutrientes extras, em ArqNutExt.dad: \"Gorduras totais (g)\" (outra coluna j\u00E1 "
                       "preenche Lip\u00EDdios (g))\n"},
        TCasoCabecalho{"UnidadesConvertidasExatamente",
                       "Alimento;Grupo;Prote\u00EDna (mg);C\u00E1lcio (g);Ferro (mcg);Vitamina C (\u00B5g);"
                       "Energia (kJ)\n"
                       "Arroz;Cereais;2600;0,005;300;1;517\n",
                       {},
                       {},
                       0,
                       "Arroz|124|n.d.|2,600|n.d.|n.d.|n.d.|n.d.|5|n.d.|0,300|n.d.|n.d.|n.d.|n.d.|0,001|n.d.|n.d."
                       "|n.d.|01\r\n",
                       {},
                       "colunas convertidas: \"Prote\u00EDna (mg)\" em Prote\u00EDnas (g); \"C\u00E1lcio (g)\" em "
                       "C\u00E1lcio (mg); \"Ferro (mcg)\" em Ferro (mg); \"Vitamina C (\u00B5g)\" em Vitamina C (mg); "
                       "\"Energia (kJ)\" em Energia (kcal) (\u00F7 4,184, arredondado \u00E0s casas da coluna)\n"
                       "sem coluna, \"n.d.\" em todos os alimentos: Umidade (g); Lip\u00EDdios (g); Carboidratos (g); "
                       "Fibra alimentar (g); Cinzas (g); F\u00F3sforo (mg); Retinol equivalente (\u00B5g); Vitamina B1 "
                       "(mg); Vitamina B2 (mg); Niacina (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de "
                       "observa\u00E7\u00F5es; Nome cient\u00EDfico\n"},
        TCasoCabecalho{"ColunasDesconhecidasExtrasOuDeFora",
                       "Alimento;Grupo;Energia (kcal);S\u00F3dio (mg);Observa\u00E7\u00E3o do t\u00E9cnico;"
                       "C\u00F3digo interno\n"
                       "Arroz;Cereais;124;1;bom;A-7\n"
                       "Feij\u00E3o;Leguminosas;76;2;;B-2\n",
                       {},
                       {},
                       0,
                       "Arroz|124" + kSoEnergia + "|01\r\nFeij\xE3o|76" + kSoEnergia + "|02\r\n",
                       "Alimento|S\xF3"
                       "dio (mg)\r\nArroz|1\r\nFeij\xE3o|2\r\n",
                       "1 nutrientes extras, em ArqNutExt.dad: \"S\u00F3dio (mg)\"\n"
                       "colunas deixadas de fora: \"Observa\u00E7\u00E3o do t\u00E9cnico\"; \"C\u00F3digo interno\"\n" +
                           kSemTudo},
        TCasoCabecalho{"ColunasTrocadasValemPeloTitulo",
                       "Umidade (g);Grupo;Energia (kcal);Alimento\n"
                       "70,1;Cereais;124;Arroz\n",
                       {},
                       {},
                       0,
                       "Arroz|124|70,1|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|01\r\n",
                       {},
                       "sem coluna, \"n.d.\" em todos os alimentos: Prote\u00EDnas (g); Lip\u00EDdios (g); "
                       "Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); "
                       "Vitamina C (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; "
                       "Nome cient\u00EDfico\n"},
        TCasoCabecalho{"RetinolComREAoLado",
                       "Alimento;Grupo;Energia (kcal);Retinol (\u00B5g);RE (\u00B5g);RAE (\u00B5g)\n"
                       "Ovo;Ovos;146;NA;79;Tr\n",
                       {},
                       {},
                       0,
                       "Ovo|146|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|79|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|01\r\n",
                       "Alimento|Retinol (\xB5g)|RAE (\xB5g)\r\nOvo|NA|Tr\r\n",
                       "Retinol equivalente (\u00B5g): \"RE (\u00B5g)\"\n"
                       "2 nutrientes extras, em ArqNutExt.dad: \"Retinol (\u00B5g)\"; \"RAE (\u00B5g)\"\n"
                       "sem coluna, \"n.d.\" em todos os alimentos: Umidade (g); Prote\u00EDnas (g); Lip\u00EDdios "
                       "(g); Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); Vitamina C (mg); Parte n\u00E3o "
                       "comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; Nome cient\u00EDfico\n"},
        TCasoCabecalho{"RetinolSozinhoEOCampo",
                       "Alimento;Grupo;Energia (kcal);Retinol (\u00B5g)\n"
                       "Ovo;Ovos;146;79\n",
                       {},
                       {},
                       0,
                       "Ovo|146|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|79|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|01\r\n",
                       {},
                       "Retinol equivalente (\u00B5g): \"Retinol (\u00B5g)\"\n"
                       "sem coluna, \"n.d.\" em todos os alimentos: Umidade (g); Prote\u00EDnas (g); Lip\u00EDdios "
                       "(g); Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); Vitamina C (mg); Parte n\u00E3o "
                       "comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; Nome cient\u00EDfico\n"},
        TCasoCabecalho{"ArquivoDeColunas",
                       "Desc;Kcal/100g;Cat;Lixo;Mg total\n"
                       "Arroz;124;Cereais;x;5\n",
                       "# colunas da planilha do laborat\u00F3rio\n"
                       "Desc = nome\n"
                       "\n"
                       "Kcal/100g = Energia (kcal)\r\n"
                       "Cat = grupo\n"
                       "Lixo = ignorar\n"
                       "Mg total = extra (mg)\n",
                       {},
                       0,
                       "Arroz|124" + kSoEnergia + "|01\r\n",
                       "Alimento|Mg total (mg)\r\nArroz|5\r\n",
                       "pelo arquivo de colunas: \"Desc\"; \"Kcal/100g\"; \"Cat\"; \"Lixo\"; \"Mg total\"\n"
                       "1 nutrientes extras, em ArqNutExt.dad: \"Mg total\"\n"
                       "colunas deixadas de fora: \"Lixo\"\n" +
                           kSemTudo},
        TCasoCabecalho{"DecimaisCompletadosENomesAparados",
                       "Alimento;Grupo;Umidade (g);Energia (kcal);S\u00F3dio (mg)\n"
                       "  Arroz   integral ;Cereais;1;124;0,5\n"
                       "Feij\u00E3o;Leguminosas;2,55;76;3\n",
                       {},
                       {},
                       0,
                       "Arroz integral|124|1,00|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|n.d.|01\r\n"
                       "Feij\xE3o|76|2,55|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|02\r\n",
                       "Alimento|S\xF3"
                       "dio (mg)\r\nArroz integral|0,5\r\nFeij\xE3o|3,0\r\n",
                       "1 nutrientes extras, em ArqNutExt.dad: \"S\u00F3dio (mg)\"\n"
                       "sem coluna, \"n.d.\" em todos os alimentos: Prote\u00EDnas (g); Lip\u00EDdios (g); "
                       "Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); "
                       "Vitamina C (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; "
                       "Nome cient\u00EDfico\n"
                       "decimais completados com zeros, cada coluna com o maior n\u00FAmero de casas que tem: "
                       "Umidade (g) com 2, S\u00F3dio (mg) com 1 (--valores-como-estao os deixa como est\u00E3o)\n"
                       "1 nome sem os brancos do in\u00EDcio, do fim ou repetidos\n"},
        TCasoCabecalho{"ValoresComoEstao",
                       "Alimento;Grupo;Umidade (g);Energia (kcal)\n"
                       "Arroz;Cereais;1;124\n"
                       "Feij\u00E3o;Leguminosas;2,55;76\n",
                       {},
                       {"--valores-como-estao"},
                       0,
                       "Arroz|124|1|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|01\r\n"
                       "Feij\xE3o|76|2,55|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|02\r\n",
                       {},
                       "sem coluna, \"n.d.\" em todos os alimentos: Prote\u00EDnas (g); Lip\u00EDdios (g); "
                       "Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); "
                       "Vitamina C (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; "
                       "Nome cient\u00EDfico\n"},
        TCasoCabecalho{"TextosDaTabelaEVazio",
                       "Alimento;Grupo;Energia (kcal);Umidade (g);Prote\u00EDna (g);Lip\u00EDdeos (g);"
                       "Carboidrato (g);Cinzas (g);Parte n\u00E3o comest\u00EDvel (%);N\u00FAmero de "
                       "observa\u00E7\u00F5es\n"
                       "Sal;Miscel\u00E2neas;Tr;NA;*;-;;n.d.; ;\n",
                       {},
                       {},
                       0,
                       "Sal|Tr|NA|*|-|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|01\r\n",
                       {},
                       "sem coluna, \"n.d.\" em todos os alimentos: Fibra alimentar (g); C\u00E1lcio (mg); "
                       "F\u00F3sforo (mg); Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 "
                       "(mg); Niacina (mg); Vitamina C (mg); Nome cient\u00EDfico\n"},
        // the layouts that are refused, each said once
        TCasoCabecalho{"SemColunaDeNome",
                       "Coisa;Grupo;Energia (kcal)\nArroz;Cereais;124\nFeij\u00E3o;Leguminosas;76\n",
                       {},
                       {},
                       1,
                       "",
                       {},
                       "zavo-dados: {csv}:1: cabe\u00E7alho n\u00E3o entendido: falta a coluna do nome do alimento "
                       "(Alimento, Descri\u00E7\u00E3o, Nome, Food). Colunas encontradas: \"Coisa\", \"Grupo\", "
                       "\"Energia (kcal)\". Campos da tabela: Alimento, Energia (kcal), Umidade (g), Prote\u00EDnas "
                       "(g), Lip\u00EDdios (g), Carboidratos (g), Fibra alimentar (g), Cinzas (g), C\u00E1lcio (mg), "
                       "F\u00F3sforo (mg), Ferro (mg), Retinol equivalente (\u00B5g), Vitamina B1 (mg), Vitamina B2 "
                       "(mg), Niacina (mg), Vitamina C (mg), Parte n\u00E3o comest\u00EDvel (%), N\u00FAmero de "
                       "observa\u00E7\u00F5es, Nome cient\u00EDfico, C\u00F3digo do grupo, Grupo. D\u00EA a coluna de "
                       "cada campo com --colunas ARQUIVO (zavo-dados importa-csv --help)\n"},
        TCasoCabecalho{"UnidadeQueNaoSeConverte",
                       "Alimento;Grupo;Energia (g)\nArroz;Cereais;124\n",
                       {},
                       {},
                       1,
                       "",
                       {},
                       "zavo-dados: {csv}:1: coluna 3 (Energia (kcal)): a unidade \"g\" n\u00E3o se converte na da "
                       "tabela\n"},
        TCasoCabecalho{"NegativoELargoDemaisComLinhaEColuna",
                       "Alimento;Grupo;Energia (kcal);Umidade (g)\nArroz;Cereais;-1;2\n"
                       "Feij\u00E3o;Leguminosas;76;1234567890123456\n",
                       {},
                       {},
                       1,
                       "",
                       {},
                       "zavo-dados: {csv}:2: coluna 3 (Energia (kcal)): quantidade negativa: \"-1\"\n"
                       "zavo-dados: {csv}:3: coluna 4 (Umidade (g)): n\u00FAmero com mais de 15 caracteres, mais do "
                       "que a ficha mostra: \"1234567890123456\"\n"},
        // the encoding and the separator
        TCasoCabecalho{"AspasSoltasNaPrimeiraLinha",
                       "Alimento\";Grupo;\"S\u00F3dio, total (mg)\"\nArroz, cru;Cereais;1\n",
                       {},
                       {},
                       0,
                       "Arroz, cru|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|n.d.|01\r\n",
                       "Alimento|S\xF3"
                       "dio, total (mg)\r\nArroz, cru|1\r\n",
                       "1 nutrientes extras, em ArqNutExt.dad: \"S\u00F3dio, total (mg)\"\n"
                       "sem coluna, \"n.d.\" em todos os alimentos: Energia (kcal); Umidade (g); Prote\u00EDnas (g); "
                       "Lip\u00EDdios (g); Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); "
                       "F\u00F3sforo (mg); Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 "
                       "(mg); Niacina (mg); Vitamina C (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de "
                       "observa\u00E7\u00F5es; Nome cient\u00EDfico\n"},
        TCasoCabecalho{"Cp1252SemNenhumUtf8",
                       "Alimento;Grupo;Prote\xEDna (g)\nFeij\xE3o;Leguminosas;4,8\n",
                       {},
                       {},
                       0,
                       "Feij\xE3o|n.d.|n.d.|4,8|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d.|n.d."
                       "|n.d.|01\r\n",
                       {},
                       "sem coluna, \"n.d.\" em todos os alimentos: Energia (kcal); Umidade (g); Lip\u00EDdios (g); "
                       "Carboidratos (g); Fibra alimentar (g); Cinzas (g); C\u00E1lcio (mg); F\u00F3sforo (mg); "
                       "Ferro (mg); Retinol equivalente (\u00B5g); Vitamina B1 (mg); Vitamina B2 (mg); Niacina (mg); "
                       "Vitamina C (mg); Parte n\u00E3o comest\u00EDvel (%); N\u00FAmero de observa\u00E7\u00F5es; "
                       "Nome cient\u00EDfico\n"},
        TCasoCabecalho{"Utf8ComUmByteRuim",
                       "Alimento;Grupo;Prote\u00EDna (g)\nFeij\u00E3o;Leguminosas;4,8\nMa\xE7\xE3;Frutas;0,3\n",
                       {},
                       {},
                       1,
                       "",
                       {},
                       "zavo-dados: {csv}:3: o byte 0xE7, no caractere 3 da linha, n\u00E3o \u00E9 UTF-8, mas o "
                       "arquivo tem caracteres em UTF-8: salve-o todo em UTF-8\n"}),
    PeloNome());

// The separator named in the summary is the one used, that of "sep=" too.
TEST(Separador, OResumoNomeiaOUsado) {
    struct Caso {
        std::string csv, lido;
    };
    // The separator comes from a "sep=" first line, from tabs, or from commas, where a quoted
    // "Arroz, cru" stays one field.
    for (const Caso& c : {Caso{"sep=|\nAlimento|Grupo|Energia (kcal)\nArroz|Cereais|124\n", "separador \"|\""},
                          Caso{"Alimento\tGrupo\tEnergia (kcal)\nArroz\tCereais\t124\n", "separador TAB"},
                          Caso{"Alimento,Grupo,Energia (kcal)\n\"Arroz, cru\",Cereais,124\n", "separador \",\""}}) {
        PastaTemp d;
        Grava(d / "t.csv", c.csv);
        const TSaida r = Roda({"importa-csv", d / "t.csv", d / "Dados"});
        ASSERT_EQ(r.Codigo, 0) << r.Erros;
        // at(0) fails the test cleanly if the summary has no lines at all. Only the first line is
        // searched for the separator's name.
        EXPECT_NE(Linhas(r.Saida).at(0).find(c.lido), std::string::npos) << r.Saida;
        // The table starting with "Arroz" shows that the "sep=" line was read as neither a heading
        // nor a food.
        EXPECT_EQ(Roda({"decifra", d / "Dados/ArqIng.dad"}).Saida.substr(0, 5), "Arroz");
    }
}

// Hundreds of bad cells: the first 50 problems, then their count, never hundreds of lines.
TEST(Problemas, CinquentaEOTotal) {
    PastaTemp d;
    std::string csv = "Alimento;Grupo;Energia (kcal);Umidade (g)\n";
    for (int i = 0; i < 300; ++i) csv += "A" + std::to_string(i) + ";G;x;y\n";
    Grava(d / "t.csv", csv);
    const TSaida r = Roda({"importa-csv", d / "t.csv", d / "Dados"});
    EXPECT_EQ(r.Codigo, 1);
    const std::vector<std::string> l = Linhas(r.Erros);
    // 50 problem lines plus the one with the total.
    ASSERT_EQ(l.size(), 51u) << r.Erros;
    EXPECT_EQ(l[0], "zavo-dados: " + (d / "t.csv") +
                        ":2: coluna 3 (Energia (kcal)): n\u00E3o \u00E9 n\u00FAmero nem "
                        "\"n.d.\": \"x\"");
    EXPECT_EQ(l[49], "zavo-dados: " + (d / "t.csv") +
                         ":26: coluna 4 (Umidade (g)): n\u00E3o \u00E9 n\u00FAmero nem "
                         "\"n.d.\": \"y\"");
    EXPECT_EQ(l[50],
              "zavo-dados: " + (d / "t.csv") + ": 600 problemas ao todo; s\u00F3 os 50 primeiros foram informados");
    // No folder is written while any problem remains, however many there are.
    EXPECT_FALSE(fs::exists(d / "Dados"));
}

// A mapping file with a line it cannot take: its line named, nothing written.
TEST(ArquivoDeColunas, LinhaRuimNomeada) {
    PastaTemp d;
    Grava(d / "t.csv", "Desc;Cat\nArroz;Cereais\n");
    Grava(d / "c.txt", "Desc = nome\nCat grupo\nX = vitamina z\n");
    const TSaida r = Roda({"importa-csv", d / "t.csv", d / "Dados", "--colunas", d / "c.txt"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_EQ(r.Erros, "zavo-dados: " + (d / "c.txt") + ":2: sem \"=\": uma linha \u00E9 \"coluna do CSV = campo\"\n" +
                           "zavo-dados: " + (d / "c.txt") +
                           ":3: campo desconhecido: \"vitamina z\" (d\u00EA o t\u00EDtulo " +
                           "da coluna na exporta\u00E7\u00E3o, a chave do JSON, \"extra\" ou \"ignorar\")\n");
    EXPECT_FALSE(fs::exists(d / "Dados"));
}

// An extra nutrient needs its unit, from the heading or the mapping file: without one, the
// column is named and nothing is written.
TEST(ArquivoDeColunas, ExtraSemUnidadeRecusado) {
    // Compare ArquivoDeColunas, where "Mg total = extra (mg)" gives the unit, which the extras
    // heading then shows as "Mg total (mg)".
    PastaTemp d;
    Grava(d / "t.csv", "Desc;Cat;Mg total\nArroz;Cereais;5\n");
    Grava(d / "c.txt", "Desc = nome\nCat = grupo\nMg total = extra\n");
    const TSaida r = Roda({"importa-csv", d / "t.csv", d / "Dados", "--colunas", d / "c.txt"});
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_NE(r.Erros.find("coluna 3 (\"Mg total\"): um nutriente extra precisa da sua unidade"), std::string::npos)
        << r.Erros;
    EXPECT_FALSE(fs::exists(d / "Dados"));
}

}  // namespace

namespace {

// An import with no extra column into a folder that had extra nutrients leaves none of the old
// ones: the file then holds its heading alone.
TEST(NutrientesExtras, ImportacaoSemExtrasNaoDeixaOsAntigos) {
    // Two imports into the same folder. The first writes a sodium extra, and the second, with no
    // extra column, must rewrite ArqNutExt.dad with its heading alone rather than leave the first
    // import's rows.
    PastaTemp d;
    Grava(d / "a.csv", "Alimento;Grupo;S\u00F3dio (mg)\nArroz;Cereais;1\n");
    ASSERT_EQ(Roda({"importa-csv", d / "a.csv", d / "Dados"}).Codigo, 0);
    EXPECT_EQ(Le(d / "Dados/ArqNutExt.dad"),
              "Alimento|S\xF3"
              "dio (mg)\r\nArroz|1\r\n");
    Grava(d / "b.csv", "Alimento;Grupo;Energia (kcal)\nArroz;Cereais;124\n");
    ASSERT_EQ(Roda({"importa-csv", d / "b.csv", d / "Dados"}).Codigo, 0);
    EXPECT_EQ(Le(d / "Dados/ArqNutExt.dad"), "Alimento\r\n");
    // Only the name and energy are compared, enough to show that the food table came from the
    // second import (124 kcal).
    EXPECT_EQ(Roda({"decifra", d / "Dados/ArqIng.dad"}).Saida.substr(0, 10), "Arroz|124|");
}

}  // namespace

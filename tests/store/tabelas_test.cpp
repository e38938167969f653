/*
 * Tests how table folders are found, named and remembered. Fonte.txt gives a table's display name
 * and citation, with the folder's name as fallback, and a folder counts as a table when it holds a
 * regular file ArqIng.dad. TabelasDisponiveis lists the shipped Dados folder, the program's
 * Tabelas subfolders and the user's own. Each table's list settings go to their own ini section,
 * derived by SecaoCfgLista, and the chosen table is stored by LembraTabela and checked again by
 * PastaInicial.
 */
#include "Tabelas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "Apoio.h"
#include "CfgUnit.h"
#include "Fonte.h"
#include "IniUnit.h"
#include "base/SisArq.h"

namespace fs = std::filesystem;
using zavo::teste::Ambiente;
using zavo::teste::Grava;
using zavo::teste::Le;
using zavo::teste::MontaPasta;
using zavo::teste::PastaTemp;

namespace {

// ---- Fonte.txt ----

TEST(Fonte, NomeNaPrimeiraLinhaOResto) {
    struct Caso {
        std::string texto, nome, resto;
    };
    // The first nonblank line, trimmed, is the name, with the bytes and blanks ahead of it
    // dropped; the rest is the citation with CRLF turned into LF, inner blank lines kept and outer
    // ones dropped. When the first line is blank the name comes from the folder, and an empty file
    // gives the folder name and "fonte não informada".
    const std::vector<Caso> casos = {
        {"IFCT 2017\nLongvah T et al.\nLicença CC BY 4.0\n", "IFCT 2017", "Longvah T et al.\nLicença CC BY 4.0"},
        {"TACO 4ª edição (NEPA/UNICAMP, 2011)\r\nNEPA.\r\n\r\nUso livre.\r\n", "TACO 4ª edição (NEPA/UNICAMP, 2011)",
         "NEPA.\n\nUso livre."},
        {"\xEF\xBB\xBF  Minha tabela  \n\n  citação\n\n", "Minha tabela", "citação"},
        {"Só o nome", "Só o nome", ""},
        {"\n\ncitação sem nome\n", "MinhaPasta", "citação sem nome"},
        {"", "MinhaPasta", "fonte não informada"},
    };
    for (const Caso& c : casos) {
        // The second argument is the table folder with a trailing slash, from which MinhaPasta is
        // taken as the fallback name.
        const zavo::TFonte f = zavo::SeparaFonte(c.texto, "/x/MinhaPasta/");
        EXPECT_EQ(f.Nome, c.nome) << c.texto;
        EXPECT_EQ(f.Texto, c.resto) << c.texto;
    }
}

TEST(Fonte, LidaDaPastaOuAusente) {
    PastaTemp p;
    // LeFonte gives the file's raw bytes, CRLF included, and an empty string with no Fonte.txt;
    // FonteDe then falls back to the folder's name.
    EXPECT_EQ(zavo::LeFonte(p.Caminho()), "");
    EXPECT_EQ(zavo::FonteDe(p.Caminho() + "/").Nome, fs::path(p.Caminho()).filename().string());
    Grava(p / "Fonte.txt", "IFCT 2017\r\nCitação\r\n");
    EXPECT_EQ(zavo::LeFonte(p.Caminho()), "IFCT 2017\r\nCitação\r\n");
    EXPECT_EQ(zavo::FonteDe(p.Caminho() + "/").Nome, "IFCT 2017");
    EXPECT_EQ(zavo::FonteDe(p.Caminho() + "/").Texto, "Citação");
}

TEST(Fonte, NomeDaPasta) {
    // The last path component, whether or not the path ends in one or more slashes; the root stays
    // "/".
    EXPECT_EQ(zavo::NomeDaPasta("/a/b/IFCT2017/"), "IFCT2017");
    EXPECT_EQ(zavo::NomeDaPasta("/a/b/IFCT2017"), "IFCT2017");
    EXPECT_EQ(zavo::NomeDaPasta("Dados//"), "Dados");
    EXPECT_EQ(zavo::NomeDaPasta("/"), "/");
}

// ---- which folders are tables ----

TEST(Tabelas, PastaDeDadosTemArqIng) {
    PastaTemp p;
    // An empty path, an empty folder, and a folder holding only a folder named ArqIng.dad are
    // refused; an empty regular file is enough, with or without a trailing slash.
    EXPECT_FALSE(zavo::EPastaDeDados(p.Caminho()));
    EXPECT_FALSE(zavo::EPastaDeDados(""));
    fs::create_directories(p / "ArqIng.dad");  // a folder of that name is no table
    EXPECT_FALSE(zavo::EPastaDeDados(p.Caminho()));
    PastaTemp q;
    Grava(q / "ArqIng.dad", "");
    EXPECT_TRUE(zavo::EPastaDeDados(q.Caminho()));
    EXPECT_TRUE(zavo::EPastaDeDados(q.Caminho() + "/"));
}

TEST(Tabelas, ListaAsDoProgramaEAsDoUsuario) {
    PastaTemp programa, usuario;
    const std::string PasPro = programa.Caminho() + "/";
    MontaPasta(programa / "Dados", {zavo::teste::Alimento("ARROZ")}, {"01|Cereais"});
    MontaPasta(programa / "Tabelas/IFCT2017", {zavo::teste::Alimento("FEIJAO")}, {"01|Leguminosas"});
    Grava(programa / "Tabelas/IFCT2017/Fonte.txt", "IFCT 2017\nLongvah T et al.\n");
    MontaPasta(programa / "Tabelas/Aaa", {zavo::teste::Alimento("MILHO")}, {"01|Cereais"});
    fs::create_directories(programa / "Tabelas/SemTabela");  // no ArqIng.dad: left out
    Grava(programa / "Tabelas/arquivo", "");
    MontaPasta(usuario / "Minha", {zavo::teste::Alimento("PAO")}, {"01|Paes"});

    // Order: Dados first, then the Tabelas subfolders (Aaa before IFCT2017), then the user's. A
    // subfolder without ArqIng.dad and a plain file in Tabelas are left out; each Pasta ends in
    // '/', Nome comes from Fonte.txt when present, and only the user's table is Propria.
    const auto t = zavo::TabelasDisponiveis(PasPro, usuario.Caminho() + "/");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Pasta, PasPro + "Dados/");
    EXPECT_EQ(t[0].Nome, "Dados");
    EXPECT_EQ(t[1].Pasta, programa / "Tabelas/Aaa/");
    EXPECT_EQ(t[1].Nome, "Aaa");
    EXPECT_EQ(t[2].Pasta, programa / "Tabelas/IFCT2017/");
    EXPECT_EQ(t[2].Nome, "IFCT 2017");
    EXPECT_EQ(t[3].Pasta, usuario / "Minha/");
    EXPECT_EQ(t[3].Nome, "Minha");
    EXPECT_FALSE(t[0].Propria || t[1].Propria || t[2].Propria);
    EXPECT_TRUE(t[3].Propria);
    // No user folder (yet): the shipped ones alone.
    EXPECT_EQ(zavo::TabelasDisponiveis(PasPro, usuario / "nao-existe/").size(), 3u);
}

#if defined(_WIN32)
// The local application data, not the roaming one that holds the settings.
TEST(Tabelas, PastaDoUsuarioNosDadosLocais) {
    const std::string local = zavo::sisarq::PastaAplicacoes(true);
    ASSERT_FALSE(local.empty());
    // On Windows the user's tables live under the local application-data folder followed by
    // "Tabela ZAVO/tabelas/".
    EXPECT_EQ(zavo::PastaTabelasUsuario(), local + "Tabela ZAVO/tabelas/");
    EXPECT_NE(local, zavo::sisarq::PastaAplicacoes(false));
}
#else
TEST(Tabelas, PastaDoUsuarioSegueXdg) {
    {
        // An absolute XDG_DATA_HOME is the base; a relative one is ignored in favour of
        // HOME/.local/share.
        Ambiente a("XDG_DATA_HOME", "/dados/xdg");
        EXPECT_EQ(zavo::PastaTabelasUsuario(), "/dados/xdg/tabela-zavo/tabelas/");
    }
    {
        Ambiente a("XDG_DATA_HOME", "relativa");
        a.Define("HOME", "/home/ana");
        EXPECT_EQ(zavo::PastaTabelasUsuario(), "/home/ana/.local/share/tabela-zavo/tabelas/");
    }
}
#endif

// ---- the list settings' section of each table ----

TEST(Tabelas, SecaoDaTabelaDoProgramaEAsOutras) {
    PastaTemp programa;
    const std::string dados = programa / "Dados/";
    fs::create_directories(dados);
    fs::create_directories(programa / "Tabelas/IFCT2017");
    fs::create_directories(programa / "Tabelas/ifct2017");
    // The shipped table, however spelt: the section the file has always had.
    EXPECT_EQ(zavo::SecaoCfgLista(dados, dados), "Lista Ingredientes");
    // The Dados folder without its trailing slash, reached through "..", or given as an empty path
    // still yields the plain section.
    EXPECT_EQ(zavo::SecaoCfgLista(programa / "Dados", dados), "Lista Ingredientes");
    EXPECT_EQ(zavo::SecaoCfgLista(programa / "Tabelas/../Dados/", dados), "Lista Ingredientes");
    EXPECT_EQ(zavo::SecaoCfgLista("", dados), "Lista Ingredientes");

    const std::string a = zavo::SecaoCfgLista(programa / "Tabelas/IFCT2017/", dados);
    const std::string b = zavo::SecaoCfgLista(programa / "Tabelas/ifct2017", dados);
    // Another table's section starts with "Lista Ingredientes - " and its folder name, and is the
    // same with or without a trailing slash.
    EXPECT_EQ(a.rfind("Lista Ingredientes - IFCT2017 - ", 0), 0u) << a;
    EXPECT_EQ(a, zavo::SecaoCfgLista(programa / "Tabelas/IFCT2017", dados));  // stable
    // Sections are found case aside: two folders whose names differ only in case stay apart.
    std::string ma = a, mb = b;
    // Lowercased copies still differ, so the part after the folder name keeps the two tables
    // apart.
    for (auto* s : {&ma, &mb})
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(ma, mb);
}

TEST(Tabelas, SecaoSemCaracteresQueAQuebram) {
    PastaTemp programa;
    const std::string dados = programa / "Dados/";
    // Folder names holding brackets, line breaks, a tab, '=' and ';'; the derived section must
    // contain none of "[]\r\n\t".
    for (const std::string nome : {"a]b", "[x]", "linha\nquebrada", "cr\rlf", "tab\tela", "k=v;c"}) {
        const std::string secao = zavo::SecaoCfgLista(programa / nome, dados);
        EXPECT_EQ(secao.find_first_of("[]\r\n\t"), std::string::npos) << secao;
        // It holds its keys as a section of the file.
        PastaTemp cfg;
        zavo::TCfgLista c;
        c.GruFil = "Cereais";
        c.AtiFil = 2;
        // The section works in the file: GruFil reads back from it, while the default section,
        // read with no name, still gives AtiFil -1, so nothing was written there.
        zavo::GravaCfgLista(cfg / "CfgZAVO.ini", c, secao);
        EXPECT_EQ(zavo::LeCfgLista(cfg / "CfgZAVO.ini", secao).GruFil, "Cereais") << secao;
        EXPECT_EQ(zavo::LeCfgLista(cfg / "CfgZAVO.ini").AtiFil, -1) << secao;
    }
}

TEST(Tabelas, DuasTabelasDuasSecoes) {
    PastaTemp programa, cfg;
    const std::string dados = programa / "Dados/";
    const std::string arquivo = cfg / "CfgZAVO.ini";
    zavo::TCfgLista primeira;
    primeira.AtiFil = 1;
    primeira.GruFil = "Leguminosas";
    primeira.PalCha = "FEIJAO";
    // The first table is the shipped one, so its values go to the plain section that LeCfgLista
    // reads when no section is named.
    zavo::GravaCfgLista(arquivo, primeira, zavo::SecaoCfgLista(dados, dados));
    const std::string antes = Le(arquivo);
    zavo::TCfgLista segunda;
    segunda.AtiFil = 0;
    segunda.GruFil = "Cereais";
    const std::string outra = zavo::SecaoCfgLista(programa / "Tabelas/IFCT2017", dados);
    zavo::GravaCfgLista(arquivo, segunda, outra);
    // The first table's section stands as it was, byte for byte, ahead of the second's.
    EXPECT_EQ(Le(arquivo).substr(0, antes.size()), antes);
    EXPECT_EQ(zavo::LeCfgLista(arquivo).GruFil, "Leguminosas");
    EXPECT_EQ(zavo::LeCfgLista(arquivo).PalCha, "FEIJAO");
    // The second table's values read back from its own section, AtiFil 0 included.
    EXPECT_EQ(zavo::LeCfgLista(arquivo, outra).GruFil, "Cereais");
    EXPECT_EQ(zavo::LeCfgLista(arquivo, outra).AtiFil, 0);
}

// ---- the table remembered ----

TEST(Tabelas, LembradaEPastaInicial) {
    PastaTemp cfg, tabela, vazia;
    const std::string arquivo = cfg / "CfgZAVO.ini";
    EXPECT_EQ(zavo::LeTabelaLembrada(arquivo), "");  // no file: none chosen
    MontaPasta(tabela.Caminho(), {zavo::teste::Alimento("ARROZ")}, {"01|Cereais"});
    // LembraTabela stores the path with a trailing slash under key PasDad of section Tabela and
    // writes no AtiFil into the list section.
    zavo::LembraTabela(arquivo, tabela.Caminho());
    EXPECT_EQ(zavo::LeTabelaLembrada(arquivo), tabela.Caminho() + "/");
    EXPECT_EQ(zavo::TArqIni(arquivo).ReadString("Tabela", "PasDad", ""), tabela.Caminho() + "/");
    EXPECT_EQ(zavo::TArqIni(arquivo).ReadStrings("Lista Ingredientes", {"AtiFil"})[0], "");

    struct Caso {
        std::string comando, lembrada, esperada;
    };
    const std::vector<Caso> casos = {
        {"", "", ""},                                                // none chosen: Dados
        {"", tabela.Caminho() + "/", tabela.Caminho() + "/"},        // the remembered one
        {"", vazia.Caminho() + "/", ""},                             // no longer a table: Dados
        {"", vazia / "foi-embora/", ""},                             // gone: Dados
        {"/a/do/comando", tabela.Caminho() + "/", "/a/do/comando"},  // the command line wins
    };
    // An empty result means the Dados folder; a remembered folder counts only while it is still a
    // table, and a command-line folder is used as given.
    for (const Caso& c : casos) EXPECT_EQ(zavo::PastaInicial(c.comando, c.lembrada), c.esperada) << c.lembrada;

    // A path with a line break is not stored, so the table remembered before stays.
    zavo::LembraTabela(arquivo, "/com\nquebra");  // not remembered
    EXPECT_EQ(zavo::LeTabelaLembrada(arquivo), tabela.Caminho() + "/");
}

}  // namespace

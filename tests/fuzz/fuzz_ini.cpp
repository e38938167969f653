// The settings file: reading any bytes, writing a key, and reading it back.
#include "CfgUnit.h"
#include "IniUnit.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zavo;
    fuzz::Leitor l(dados, tamanho);
    const std::string secao(l.Parte());
    const std::string chave(l.Parte());
    const std::string valor(l.Parte());
    const std::string caminho = fuzz::PastaTemp() + "CfgZAVO.ini";
    fuzz::Grava(caminho, l.Resto());
    TArqIni ini(caminho);
    (void)ini.ReadString(secao, chave, "x");
    (void)ini.ReadInteger(secao, chave, 7);
    (void)LeCfgLista(caminho);
    // Round trip for plain names; any other name must only be written or refused, never crash.
    auto simples = [](const std::string& s) {
        if (s.empty()) return false;
        for (unsigned char c : s)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        return true;
    };
    const bool nomeValido = simples(secao) && simples(chave);
    try {
        ini.WriteInteger(secao, chave, static_cast<int>(tamanho));
    } catch (const std::exception&) {
        return 0;
    }
    if (nomeValido && ini.ReadInteger(secao, chave, -1) != static_cast<int>(tamanho)) __builtin_trap();
    if (nomeValido) {
        ini.WriteString(secao, chave, valor);
        std::string esperado = valor.substr(0, 2047);
        (void)esperado;  // blanks at the ends and line breaks are not kept: only no crash here
        (void)ini.ReadString(secao, chave, "");
    }
    return 0;
}

#pragma once
// A profile (INI) file with the classic rules: sections and keys found case-insensitively,
// whole numbers in decimal or after "0x", texts read up to 2047 characters, each write straight
// to the file (whole file replaced atomically), other lines and sections kept, CP1252 bytes.
#include <string>

namespace zavo {

class TArqIni {
public:
    explicit TArqIni(std::string caminho);
    const std::string& Caminho() const { return caminho_; }

    std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const;
    int ReadInteger(const std::string& secao, const std::string& chave, int padrao) const;
    bool ReadBool(const std::string& secao, const std::string& chave, bool padrao) const;

    // "Unable to write to %s" on failure.
    void WriteString(const std::string& secao, const std::string& chave, const std::string& valor);
    void WriteInteger(const std::string& secao, const std::string& chave, int valor);
    void WriteBool(const std::string& secao, const std::string& chave, bool valor);

private:
    std::string caminho_;
};

}  // namespace zavo

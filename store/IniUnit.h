#pragma once
// A profile (INI) file with the classic rules: sections and keys found case-insensitively,
// whole numbers in decimal or after "0x", texts read up to 2047 characters, each write straight
// to the file (whole file replaced atomically, under a lock), other lines and sections kept,
// CP1252 bytes. Reading and writing are linear in the file's size.
#include <string>
#include <utility>
#include <vector>

namespace zavo {

class TArqIni {
public:
    explicit TArqIni(std::string caminho);
    const std::string& Caminho() const { return caminho_; }

    std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const;
    int ReadInteger(const std::string& secao, const std::string& chave, int padrao) const;
    bool ReadBool(const std::string& secao, const std::string& chave, bool padrao) const;
    // Several keys of one section from one reading of the file, each as ReadString gives it
    // with an empty default.
    std::vector<std::string> ReadStrings(const std::string& secao, const std::vector<std::string>& chaves) const;
    // A value read as ReadInteger reads it: the default when it is no whole number.
    static int ComoInteiro(const std::string& texto, int padrao);

    // "Unable to write to %s" on failure.
    void WriteString(const std::string& secao, const std::string& chave, const std::string& valor);
    void WriteInteger(const std::string& secao, const std::string& chave, int valor);
    void WriteBool(const std::string& secao, const std::string& chave, bool valor);
    // Several keys of one section as one write: the file is read, changed and replaced once,
    // under an advisory lock on a lock file beside it that every write of this class takes, so
    // that concurrent writers neither lose nor mix keys (the last writer's keys stand whole).
    void WriteStrings(const std::string& secao, const std::vector<std::pair<std::string, std::string>>& chaves);

private:
    std::string caminho_;
};

}  // namespace zavo

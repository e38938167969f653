/*
 * Creates a unique temporary folder for each instance with mkdtemp and removes it, with everything
 * in it, when the instance is destroyed. Grava and Le write and read whole files as raw bytes.
 */
#pragma once
// A fresh temporary folder for one test, removed afterwards, and small file helpers.
#include <stdlib.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <fstream>
#include <string>

namespace zavo::teste {

class PastaTemp {
public:
    PastaTemp() {
        std::string modelo = (std::filesystem::temp_directory_path() / "zavo-store-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, so modelo holds the real folder name
        // afterwards. A failure throws, leaving no object to clean up.
        if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho_ = modelo + "/";
    }
    ~PastaTemp() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing, and a failed removal is
        // ignored.
        std::filesystem::remove_all(caminho_, ec);
    }
    // Copies are deleted so that two objects never remove the same folder.
    PastaTemp(const PastaTemp&) = delete;
    PastaTemp& operator=(const PastaTemp&) = delete;

    // The folder, ending with '/'.
    const std::string& Caminho() const { return caminho_; }
    std::string operator/(const std::string& nome) const { return caminho_ + nome; }

private:
    std::string caminho_;
};

inline void Grava(const std::string& caminho, const std::string& bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or a short write leaves the stream failed, and the check catches either one.
    if (!f) throw std::runtime_error("cannot write " + caminho);
}

inline std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace zavo::teste

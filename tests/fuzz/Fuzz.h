#pragma once
// Small helpers shared by the fuzz targets: split the input into parts and keep temporary files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zavo::fuzz {

// Takes bytes from the front of the input.
class Leitor {
public:
    Leitor(const std::uint8_t* dados, std::size_t tamanho) : resto_(reinterpret_cast<const char*>(dados), tamanho) {}
    int Inteiro() {
        std::int32_t v = 0;
        const std::size_t n = std::min(resto_.size(), sizeof v);
        std::memcpy(&v, resto_.data(), n);
        resto_.remove_prefix(n);
        return v;
    }
    // Up to the next 0xFF byte (not included), or the rest.
    std::string_view Parte() {
        const std::size_t p = resto_.find('\xFF');
        std::string_view parte = resto_.substr(0, p);
        resto_.remove_prefix(p == std::string_view::npos ? resto_.size() : p + 1);
        return parte;
    }
    std::string_view Resto() const { return resto_; }

private:
    std::string_view resto_;
};

// A folder of its own for this process, removed at exit. Kept on the heap for good, so the
// exit handler can still read it after static objects are gone.
inline const std::string& PastaTemp() {
    static const std::string* pasta = [] {
        std::string modelo = (std::filesystem::temp_directory_path() / "zavo-fuzz-XXXXXX").string();
        if (!::mkdtemp(modelo.data())) std::abort();
        auto* p = new std::string(modelo + "/");
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(*PastaTemp().c_str() ? PastaTemp() : std::string(), e);
        });
        return p;
    }();
    return *pasta;
}

inline void Grava(const std::string& caminho, std::string_view bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zavo::fuzz

// What the tests share: a temporary folder that cleans up after itself, and files written with
// exactly the bytes a case needs.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace OutilsTest {

class DossierTemporaire {
public:
    // The folder is made here, and only here: CTest runs many test processes at once, and a
    // folder one of them found already made would be another's, removed under its feet.
    DossierTemporaire() {
        static std::atomic<unsigned> compteur{0};
        std::random_device hasard;
        do {
            const auto graine = std::chrono::steady_clock::now().time_since_epoch().count();
            chemin_ = std::filesystem::temp_directory_path() /
                      ("vbnum-test-" + std::to_string(graine) + "-" + std::to_string(hasard()) +
                       "-" + std::to_string(++compteur));
        } while (!std::filesystem::create_directory(chemin_));
    }
    ~DossierTemporaire() {
        std::error_code ignoree;
        std::filesystem::remove_all(chemin_, ignoree);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    std::filesystem::path operator/(std::string_view nom) const { return chemin_ / nom; }

private:
    std::filesystem::path chemin_;
};

inline void EcrireOctets(const std::filesystem::path& chemin, std::string_view octets) {
    // Binary mode keeps "\n" and "\r\n" as given on every platform, and truncation leaves nothing
    // of a longer earlier content.
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!sortie) {
        throw std::runtime_error("cannot write fixture " + chemin.string());
    }
}

} // namespace OutilsTest

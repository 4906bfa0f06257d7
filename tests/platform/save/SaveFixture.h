/*
 * Each test gets its own folder, set as the persistent data path, so the store's files land where
 * the helpers can read, overwrite and count them. The cache is cleared at both ends because it
 * outlives a single test.
 */
#pragma once
// A fresh persistent data folder and empty store caches for each save-store test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/Paths.h"
#include "platform/save/SaveStore.h"

namespace app::test {

class SaveFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps test processes running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("bix-save-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        Paths::Reset();
        Paths::SetPersistentData(dir_);
        SaveStore::ClearCache();
    }
    void TearDown() override {
        SaveStore::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static std::string Bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Counts direct entries only: a subfolder is one, whatever it holds.
    size_t FilesInFolder() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++n;
        return n;
    }
    std::filesystem::path dir_;
};

}  // namespace app::test

// hopgrove-synth OUT_DIR [NAME...]: writes every sound of the game (or only the named ones)
// as <OUT_DIR>/<name>.wav. With --list, prints the names and writes nothing.
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Catalogue.h"
#include "Clip.h"

int main(int argc, char** argv) {
  using namespace hg::synth;
  if (argc >= 2 && std::string(argv[1]) == "--list") {
    for (const Product& p : Catalogue()) std::cout << p.name << '\n';
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: hopgrove-synth OUT_DIR [NAME...] | --list\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::set<std::string> only;
  for (int i = 2; i < argc; ++i) only.insert(argv[i]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "hopgrove-synth: cannot create " << dir.string() << ": " << ec.message() << '\n';
    return 1;
  }
  // Each sound is made on its own; several at once when the machine has the cores.
  std::vector<const Product*> todo;
  const std::vector<Product> catalogue = Catalogue();
  for (const Product& p : catalogue)
    if (only.empty() || only.count(p.name)) todo.push_back(&p);

  std::mutex lock;
  std::vector<std::string> errors;
  std::set<std::string> made;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < todo.size(); i = next++) {
      const Product& p = *todo[i];
      std::string error;
      try {
        const Clip clip = p.make();
        // Written under a temporary name first, so a stopped build never leaves a cut-off clip.
        const std::filesystem::path tmp = dir / (p.name + ".wav.part");
        if (WriteWav(tmp, clip, error)) {
          std::error_code rc;
          std::filesystem::rename(tmp, dir / (p.name + ".wav"), rc);
          if (rc) error = "cannot write " + p.name + ".wav: " + rc.message();
        }
      } catch (const std::exception& e) {
        error = p.name + ": " + e.what();
      }
      const std::lock_guard<std::mutex> guard(lock);
      if (error.empty())
        made.insert(p.name);
      else
        errors.push_back(error);
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t count = std::min<std::size_t>(cores, todo.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < count; ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  int failures = static_cast<int>(errors.size());
  for (const std::string& e : errors) std::cerr << "hopgrove-synth: " << e << '\n';
  for (const std::string& name : only)
    if (!made.count(name)) {
      std::cerr << "hopgrove-synth: no sound named " << name << '\n';
      ++failures;
    }
  return failures == 0 ? 0 : 1;
}

#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "tests/fakes/fake_hid_host.h"

namespace stripe::testing {

// The one box "&Programar" ends with, for each kind of reader: none, one that refuses the
// first report (no space left: error 28), a sane one.
struct ProgrammingOutcome {
  std::vector<FakeDevice> Devices;
  std::string Message;
};

inline std::vector<ProgrammingOutcome> ProgrammingOutcomes() {
  FakeDevice failing = SaneReader();
  failing.FailWrite = 1;
  failing.FailErrno = ENOSPC;
  return {
      {{}, "Dispositivo Não Encontrado"},
      {{failing}, "Falha na Escrita. Numero permitido de escrita = 8 bytes => ERRO = 28"},
      {{SaneReader()}, "Programação OK"},
  };
}

}  // namespace stripe::testing

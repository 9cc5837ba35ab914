// Firefox and Safari give no WebHID: one line says what to use, and no module is loaded.
// Elsewhere the page's module is loaded, named by this script's data-module, its WebAssembly
// fetched and compiled while its script is fetched and read, not after.
(function () {
  const script = document.currentScript;
  if (!("hid" in navigator)) {
    document.getElementById("stripe-unsupported").hidden = false;
    return;
  }
  const compiled = WebAssembly.compileStreaming(fetch(script.dataset.module.replace(/\.js$/, ".wasm")));
  window.Module = {
    instantiateWasm(imports, receive) {
      compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
          .catch(error => console.error(error));
      return {};
    },
  };
  const module = document.createElement("script");
  module.src = script.dataset.module;
  document.body.append(module);
})();

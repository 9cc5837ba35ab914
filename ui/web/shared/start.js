// Firefox and Safari give no WebHID: one line says what to use, and no module is loaded.
// Elsewhere the page's module is loaded, named by this script's data-module, its WebAssembly
// fetched and compiled while its script is fetched and read, not after.
(function () {
  const script = document.currentScript;
  if (!("hid" in navigator)) {
    document.getElementById("stripe-unsupported").hidden = false;
    return;
  }
  const url = script.dataset.module.replace(/\.js$/, ".wasm");
  // A server that gives the module another type than application/wasm (one set up for other
  // pages) still gives its bytes: compiled from them, a little later.
  const compiled = WebAssembly.compileStreaming(fetch(url)).catch(() =>
      fetch(url).then(response => response.arrayBuffer()).then(bytes => WebAssembly.compile(bytes)));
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

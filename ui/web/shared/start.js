// Firefox and Safari give no WebHID: one line says what to use, and no module is loaded.
// Elsewhere the page's module is loaded, named by this script's data-module.
(function () {
  const script = document.currentScript;
  if (!("hid" in navigator)) {
    document.getElementById("stripe-unsupported").hidden = false;
    return;
  }
  const module = document.createElement("script");
  module.src = script.dataset.module;
  document.body.append(module);
})();

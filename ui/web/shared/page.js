// The page's events into the module, in the order they came: while one is being handled (a
// programming run awaits its reports), the next waits for it, as a desktop window's queued
// clicks and keys wait for a command that holds it.
Module.stripeQueue = Promise.resolve();
Module.stripeCall = function (name, types, args) {
  Module.stripeQueue = Module.stripeQueue.then(
      () => Module.ccall(name, null, types, args, {async: true})).catch(error => console.error(error));
};
Module.stripeListen = function (element, type, window, row) {
  element.addEventListener(type, () => {
    if (type === "click") {
      Module.stripeCall("stripe_clicked", ["number", "number"], [window, row]);
    } else {
      Module.stripeCall("stripe_changed", ["number", "number", "string", "number"],
                        [window, row, element.value || "", element.checked ? 1 : 0]);
    }
  });
};
Module.stripeListenMenu = function (button, menu, window, menuIndex, item) {
  button.addEventListener("click", () => {
    menu.open = false;
    Module.stripeCall("stripe_menu", ["number", "number", "number"], [window, menuIndex, item]);
  });
};
// Enter and Escape where no control takes them: a button presses itself, a memo breaks its
// line, a list opens.
Module.stripeListenKeys = function (frame, window) {
  frame.addEventListener("keydown", event => {
    const tag = event.target.tagName;
    if (event.key === "Escape") {
      Module.stripeCall("stripe_key", ["number", "number"], [window, 1]);
    } else if (event.key === "Enter" && tag !== "BUTTON" && tag !== "TEXTAREA" &&
               tag !== "SELECT" && tag !== "SUMMARY") {
      event.preventDefault();
      Module.stripeCall("stripe_key", ["number", "number"], [window, 0]);
    }
  });
};
// A message box: the page's own dialog, over the windows until "OK".
Module.stripeShowBox = function (text, error) {
  const box = document.createElement("dialog");
  box.className = error ? "stripe-box stripe-error" : "stripe-box";
  box.setAttribute("role", "alertdialog");
  const words = document.createElement("p");
  words.textContent = text;
  const ok = document.createElement("button");
  ok.textContent = "OK";
  ok.addEventListener("click", () => { box.close(); box.remove(); });
  box.append(words, ok);
  document.body.append(box);
  box.showModal();
  ok.focus();
};

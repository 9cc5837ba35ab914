// The page's events into the module, in the order they came: while one is being handled (a
// programming run awaits its reports), the next waits for it, as a desktop window's queued
// clicks and keys wait for a command that holds it.
Module.stripeQueue = Promise.resolve();
// The page is usable once main has drawn its window: marked for the browser's own timeline
// (User Timing), where its developer tools and its speed's benchmark read it.
Module.postRun = [() => performance.mark("stripe-usable")];
Module.stripeCall = function (name, types, args) {
  Module.stripeQueue = Module.stripeQueue.then(
      () => Module.ccall(name, null, types, args, {async: true})).catch(error => console.error(error));
};
// Enter and Escape where no control takes them (a button presses itself, a memo breaks its
// line) are the window's: Enter its default button's, even from a list box, as in a dialog.
// A window's listeners, one of each kind for all its controls, each control known by the
// marks its row gave it: data-row, and what it raises (data-click, data-typed, data-ticked,
// data-choice, data-menu).
Module.stripeListenWindow = function (frame, window) {
  // A menu closed gives the focus back to the control that had it before the menu opened, as
  // a window's menu bar does: the next keys go where they went before.
  let focusBeforeMenu = null;
  frame.addEventListener("focusin", event => {
    const from = event.relatedTarget;
    if (event.target.closest("details") && from && frame.contains(from) && !from.closest("details")) {
      focusBeforeMenu = from;
    }
  });
  const closeMenu = menu => {
    menu.open = false;
    if (focusBeforeMenu && focusBeforeMenu.isConnected) focusBeforeMenu.focus();
    focusBeforeMenu = null;
  };
  frame.addEventListener("click", event => {
    const item = event.target.closest("[data-menu]");
    if (item) {
      closeMenu(item.closest("details"));
      const [menu, at] = item.dataset.menu.split(" ").map(Number);
      Module.stripeCall("stripe_menu", ["number", "number", "number"], [window, menu, at]);
      return;
    }
    const button = event.target.closest("[data-click]");
    if (button) Module.stripeCall("stripe_clicked", ["number", "number"], [window, Number(button.dataset.row)]);
  });
  const changed = event => {
    const control = event.target.closest("[data-row]");
    if (!control) return;
    const wanted = event.type === "input" ? control.hasAttribute("data-typed")
                 : control.hasAttribute("data-ticked") || control.hasAttribute("data-choice");
    if (!wanted) return;
    Module.stripeCall("stripe_changed", ["number", "number", "string", "number"],
                      [window, Number(control.dataset.row), event.target.value || "",
                       event.target.checked ? 1 : 0]);
  };
  frame.addEventListener("input", changed);
  frame.addEventListener("change", changed);
  frame.addEventListener("keydown", event => {
    const tag = event.target.tagName;
    // An open menu takes its items' letters without Alt, and Escape closes it.
    const menu = event.target.closest("details[open]");
    if (menu && !event.ctrlKey && !event.metaKey && (event.key.length === 1 || event.key === "Escape")) {
      event.preventDefault();
      if (event.key === "Escape") {
        closeMenu(menu);
        return;
      }
      const item = Array.from(menu.querySelectorAll("[role=menuitem]")).find(
          element => element.accessKey.toLowerCase() === event.key.toLowerCase());
      if (item) item.click();
      return;
    }
    // A key box's list, as a list box drops it: Alt+Down or F4 opens it at the name shown,
    // the arrows move through it, Enter (or F4, or Tab) takes the name, Escape leaves the box
    // as it was.
    if (event.target.list) {
      const box = event.target;
      const open = box.stripeList;
      const names = Array.from(box.list.options, option => option.value);
      const take = name => {
        if (name !== undefined && name !== box.value) {
          box.value = name;
          box.dispatchEvent(new Event("input", { bubbles: true }));
        }
      };
      const close = () => {
        open.element.remove();
        box.stripeList = null;
      };
      if (!open && ((event.altKey && event.key === "ArrowDown") || event.key === "F4")) {
        event.preventDefault();
        const list = document.createElement("div");
        list.setAttribute("role", "listbox");
        list.dataset.listOf = box.dataset.name;
        list.className = "stripe-list";
        // On the window's frame, not in the client area that clips its controls: a list
        // dropped from the last row reaches past the window, as the desktop's does.
        const place = box.getBoundingClientRect();
        const origin = frame.getBoundingClientRect();
        list.style.left = place.left - origin.left + "px";
        list.style.top = place.bottom - origin.top + "px";
        for (const name of names) {
          const option = document.createElement("div");
          option.setAttribute("role", "option");
          option.textContent = name;
          option.addEventListener("mousedown", pick => {
            pick.preventDefault();
            take(name);
            close();
          });
          list.append(option);
        }
        frame.append(list);
        box.stripeList = { element: list, index: names.indexOf(box.value) };
        box.stripeList.show = () => {
          Array.from(list.children).forEach((option, at) =>
              option.setAttribute("aria-selected", at === box.stripeList.index ? "true" : "false"));
          const chosen = list.children[box.stripeList.index];
          if (chosen) chosen.scrollIntoView({ block: "nearest" });
        };
        box.stripeList.show();
        return;
      }
      if (open) {
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          event.preventDefault();
          open.index = event.key === "ArrowDown" ? Math.min(open.index + 1, names.length - 1)
                     : Math.max(open.index - 1, 0);
          open.show();
          return;
        }
        if (event.key === "Enter" || event.key === "F4" || event.key === "Tab" ||
            (event.altKey && event.key === "ArrowUp")) {
          if (event.key !== "Tab") event.preventDefault();
          take(names[open.index]);
          close();
          if (event.key !== "Tab") return;
        } else if (event.key === "Escape") {
          event.preventDefault();
          close();
          return;
        }
      }
    }
    // The arrows step a key box through the key names, as a closed list box does: from the
    // name it shows, or from before the first.
    if ((event.key === "ArrowDown" || event.key === "ArrowUp") && !event.altKey &&
        event.target.list) {
      event.preventDefault();
      const names = Array.from(event.target.list.options, option => option.value);
      const at = names.indexOf(event.target.value);
      const next = event.key === "ArrowDown" ? Math.min(at + 1, names.length - 1)
                 : at < 0 ? 0 : Math.max(at - 1, 0);
      if (names[next] !== undefined && names[next] !== event.target.value) {
        event.target.value = names[next];
        event.target.dispatchEvent(new Event("input", { bubbles: true }));
      }
      return;
    }
    // Tab goes round the window's own controls, as in a dialog, not on to the browser's.
    if (event.key === "Tab" && !event.ctrlKey && !event.altKey) {
      const stops = Array.from(frame.querySelectorAll("[tabindex='0']")).filter(
          element => !element.disabled && element.offsetParent !== null);
      const at = stops.indexOf(event.target);
      if (stops.length && (at < 0 || (event.shiftKey ? at === 0 : at === stops.length - 1))) {
        event.preventDefault();
        stops[event.shiftKey ? stops.length - 1 : 0].focus();
      }
      return;
    }
    // Alt and a caption's underlined letter: its button pressed, its box ticked, its menu
    // opened, as a dialog does (the browser's own access keys differ between browsers, and
    // some give none).
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
      const letter = event.key.toLowerCase();
      const target = Array.from(frame.querySelectorAll("[accesskey]")).find(
          element => element.accessKey.toLowerCase() === letter &&
                     (element.tagName !== "BUTTON" || element.getAttribute("role") !== "menuitem" ||
                      element.closest("details").open));
      if (target) {
        event.preventDefault();
        if (target.tagName === "SUMMARY") {
          target.parentElement.open = true;
          const first = target.parentElement.querySelector("[role=menuitem]");
          if (first) first.focus();
        } else {
          target.focus();
          target.click();
        }
        return;
      }
    }
    if (event.key === "Escape") {
      Module.stripeCall("stripe_key", ["number", "number"], [window, 1]);
    } else if (event.key === "Enter" && tag !== "BUTTON" && tag !== "TEXTAREA" && tag !== "SUMMARY") {
      event.preventDefault();
      Module.stripeCall("stripe_key", ["number", "number"], [window, 0]);
    }
  });
};
// The tester's memo: each key that types (or would start a dead key's accent) is the reader's
// to judge, read by its place; the memo inserts only what the controller says. Tab, the arrows,
// Backspace and shortcuts stay the memo's own.
Module.stripeListenMemo = function (memo, window) {
  memo.addEventListener("keydown", event => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const one = Array.from(event.key).length === 1;
    if (!one && event.key !== "Enter" && event.key !== "Dead") return;
    event.preventDefault();
    Module.stripeCall("stripe_memo_key",
                      ["number", "string", "number", "number", "number", "number"],
                      [window, event.code, one ? event.key.codePointAt(0) : 0, event.shiftKey ? 1 : 0,
                       event.getModifierState("CapsLock") ? 1 : 0, 0]);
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

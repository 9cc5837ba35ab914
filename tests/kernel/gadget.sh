# The reader as a USB gadget, plugged and unplugged: sourced by the guest's init and by the
# cases the guest's systemd runs.

# A reader on UDC $1 with serial $2: interface 0 the keyboard that types, interface 1 the
# one that takes programming reports; hidgN numbered in that order.
plug_reader() {
  gadget=/sys/kernel/config/usb_gadget/reader$1
  mkdir -p "$gadget"
  echo 0x1209 >"$gadget/idVendor"
  echo 0x0501 >"$gadget/idProduct"
  mkdir -p "$gadget/strings/0x409"
  echo "$2" >"$gadget/strings/0x409/serialnumber"
  echo Cartavox >"$gadget/strings/0x409/manufacturer"
  echo "Leitor USB" >"$gadget/strings/0x409/product"
  for function in keyboard programming; do
    mkdir -p "$gadget/functions/hid.$function"
    if [ "$function" = keyboard ]; then
      echo 1 >"$gadget/functions/hid.$function/protocol"
      echo 1 >"$gadget/functions/hid.$function/subclass"
    fi
    echo 8 >"$gadget/functions/hid.$function/report_length"
    reader_device descriptor "$function" >"$gadget/functions/hid.$function/report_desc"
  done
  mkdir -p "$gadget/configs/c.1"
  ln -s "$gadget/functions/hid.keyboard" "$gadget/configs/c.1/"
  ln -s "$gadget/functions/hid.programming" "$gadget/configs/c.1/"
  echo "dummy_udc.$1" >"$gadget/UDC"
}
# Unplugs reader $1 and waits until the host has let go of its nodes ($2 and on).
unplug_reader() {
  echo "" >"/sys/kernel/config/usb_gadget/reader$1/UDC"
  shift
  for gone in "$@"; do reader_device wait-gone "$gone" 60; done
}

# The test cards the reader types, in both lives.
TRACK2=';222222222222222222222222222?'
TRACK1='%111111111111111111111111111111111111111111111111111111111111111111?'
# What the tester prints for four good track-2 cards, from the programming to its end.
TRACK2_TRANSCRIPT="Programando Trilha 2...
Programação OK
Passe o Cartão...
$TRACK2
OK
$TRACK2
OK
$TRACK2
OK
$TRACK2
OK
Fim do Teste"

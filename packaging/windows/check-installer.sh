#!/bin/sh
# The Windows installer as a user meets it, in a Wine prefix of its own: a silent install
# (/S) puts the programs, the panel files, the Start-menu shortcuts and the Add/Remove
# Programs entry where they belong; the installed programs run; a silent uninstall removes
# all of it and leaves the settings a user saved (beside the programs and under
# %LOCALAPPDATA%); installed into a folder with accents, the configurator saves there. Each
# step waits for Wine's processes to end, not for a time.
set -eu
cd "$(dirname "$0")/../.."
installer=$(ls build-windows/package/cartavox-stripe-*-win64.exe)
prefix=$(pwd)/build-windows/installer-prefix
rm -rf "$prefix"
# No Mono or Gecko: they would be offered from the network, and nothing here needs them.
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
fail() { echo "check-installer: $*" >&2; exit 1; }
settle() { wineserver -w; }

wineboot --init >/dev/null 2>&1 || true
settle
drive="$prefix/drive_c"
folder="$drive/Program Files/Cartavox Stripe"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cartavox Stripe'

wine "$installer" /S
settle
for file in stripeprog.exe stripetest.exe stripectl.exe tarjex12.ini tarjex2.ini Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: Program Files/Cartavox Stripe/$file"
done
cmp -s "$folder/tarjex12.ini" packaging/settings/tarjex12.ini || fail "tarjex12.ini differs"
# One file each, needing nothing but Windows' own DLLs.
for program in stripeprog stripetest stripectl; do
  x86_64-w64-mingw32-objdump -p "$folder/$program.exe" | sed -n 's/^\tDLL Name: //p' |
    tr 'A-Z' 'a-z' | while read -r dll; do
      case "$dll" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | setupapi.dll | \
          hid.dll | msvcrt.dll) ;;
        *) fail "$program.exe needs $dll" ;;
      esac
    done
done
for link in "Configurador do Leitor Magnético USB" "Teste do Leitor Magnético USB" Uninstall; do
  [ -f "$menu/$link.lnk" ] || fail "no Start-menu shortcut: $link"
done
wine reg query "$uninstall_key" /v UninstallString 2>/dev/null | grep -q 'Uninstall.exe' ||
  fail "not listed in Add/Remove Programs"
version=$(wine "$folder/stripectl.exe" --version | tr -d '\r')
settle
echo "$version" | grep -q "$(sed -n 's/^project(cartavox-stripe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ||
  fail "installed stripectl.exe says: $version"

# What users saved: one beside the programs (an administrator's save), one in a user's own
# folder.
printf '[1]\r\n0=00\r\n1=A\r\n' >"$folder/tarjex.ini"
local_dir=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
settle
mkdir -p "$local_dir/Cartavox Stripe"
printf '[1]\r\n0=00\r\n1=B\r\n' >"$local_dir/Cartavox Stripe/tarjex.ini"

wine "$folder/Uninstall.exe" /S
settle
for file in stripeprog.exe stripetest.exe stripectl.exe tarjex12.ini tarjex2.ini Uninstall.exe; do
  [ ! -e "$folder/$file" ] || fail "left behind: Program Files/Cartavox Stripe/$file"
done
[ ! -e "$menu" ] || fail "Start-menu folder left behind"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "still in Add/Remove Programs"; fi
settle
[ "$(cat "$folder/tarjex.ini")" = "$(printf '[1]\r\n0=00\r\n1=A\r\n')" ] ||
  fail "the settings saved beside the programs were lost"
[ -f "$local_dir/Cartavox Stripe/tarjex.ini" ] || fail "the user's own settings were lost"
# Into a folder whose name has accents, as a Brazilian administrator names one: the installed
# configurator saves beside itself there and names the file in its box.
wine "$installer" /S '/D=C:\Programas\Configuração'
settle
accented="$drive/Programas/Configuração"
for file in stripeprog.exe stripetest.exe stripectl.exe tarjex12.ini tarjex2.ini Uninstall.exe; do
  [ -f "$accented/$file" ] || fail "not installed: Programas/Configuração/$file"
done
STRIPE_INSTALLED_CONFIGURATOR='C:\Programas\Configuração\stripeprog.exe' \
  wine build-windows/bin/win32_ui_tests.exe \
  --gtest_filter=Win32AccentedFolderTest.TheProgramSavesInItsOwnFolder >"$prefix/accented.log" 2>&1 ||
  fail "the configurator installed in C:\\Programas\\Configuração: $(cat "$prefix/accented.log")"
settle
wine "$accented/Uninstall.exe" /S
settle
[ ! -e "$accented/stripeprog.exe" ] || fail "left behind: Programas/Configuração/stripeprog.exe"

echo "check-installer: $(basename "$installer") ($(du -k "$installer" | cut -f1) KiB) installs and uninstalls"

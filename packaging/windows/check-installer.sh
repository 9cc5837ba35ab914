#!/bin/sh
# The Windows packages as users and IT departments meet them, each case in a Wine prefix of
# its own (copied from one fresh prefix):
#  - per machine: a silent install (/S) puts the programs, the panel files, the Start-menu
#    shortcuts and the Add/Remove Programs entry (publisher, version, icon, size, help link)
#    where they belong, and no "Uninstall" shortcut; the installed programs run; a silent
#    uninstall removes all of it and leaves the settings users saved; installed into a folder
#    with accents, the configurator saves there;
#  - for the user alone (/S /CurrentUser): under %LOCALAPPDATA%\Programs, the entry under
#    HKCU and nothing under HKLM, and its removal;
#  - an upgrade: version N+1 over N (N made from the same tree with another version number)
#    leaves one entry, the new version, and the settings;
#  - the MSI installed and removed with msiexec /qn;
#  - the installer's first page in Brazilian Portuguese and in English, as Windows' language
#    is, read back from the window.
# Each step waits for Wine's processes to end, not for a time.
set -eu
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(cartavox-stripe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer=$(pwd)/build-windows/package/cartavox-stripe-$version-win64.exe
msi=$(pwd)/build-windows/package/cartavox-stripe-$version-x64.msi
work=$(pwd)/build-windows/installer-check
rm -rf "$work"
mkdir -p "$work"
# No Mono or Gecko: they would be offered from the network, and nothing here needs them.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
fail() { echo "check-installer: $*" >&2; exit 1; }
settle() { wineserver -w; }
started=$(date +%s)
step() { echo "check-installer: $* ($(($(date +%s) - started)) s)"; }

files="stripeprog.exe stripetest.exe stripectl.exe tarjex12.ini tarjex2.ini Uninstall.exe"
links="Configurador do Leitor Magnético USB|Teste do Leitor Magnético USB"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Cartavox Stripe'

export WINEPREFIX="$work/fresh"
wineboot --init >/dev/null 2>&1 || true
settle
# A prefix of its own for the case named, as fresh as the first.
use_prefix() {
  cp -a "$work/fresh" "$work/$1"
  export WINEPREFIX="$work/$1"
  drive="$WINEPREFIX/drive_c"
}
# The Start-menu folder given holds the two shortcuts and nothing else.
expect_links() {
  for link in "Configurador do Leitor Magnético USB" "Teste do Leitor Magnético USB"; do
    [ -f "$1/$link.lnk" ] || fail "no Start-menu shortcut: $link in $1"
  done
  extra=$(ls "$1" | grep -v -E "^($links)\.lnk\$" || true)
  [ -z "$extra" ] || fail "unexpected in the Start menu: $extra"
}
expect_installed() {
  for file in $files; do
    [ -f "$1/$file" ] || fail "not installed: $1/$file"
  done
}
expect_removed() {
  for file in $files; do
    [ ! -e "$1/$file" ] || fail "left behind: $1/$file"
  done
}
value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z]* *//p"; }
entries() {
  wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
    tr -d '\r' | grep -c 'DisplayName *REG_SZ *Cartavox Stripe$' || true
}
local_app_data() { winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')"; }

# --- Per machine, as the silent install always was -------------------------------------
use_prefix machine
folder="$drive/Program Files/Cartavox Stripe"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe"
wine "$installer" /S
settle
expect_installed "$folder"
cmp -s "$folder/tarjex12.ini" packaging/settings/tarjex12.ini || fail "tarjex12.ini differs"
# One file each, needing nothing but Windows' own DLLs (bcrypt.dll: the settings files'
# SHA-256, through CNG; advapi32.dll: the service's control manager and event log;
# shell32.dll and ole32.dll: the machine's program data folder, as the shell knows it).
for program in stripeprog stripetest stripectl; do
  x86_64-w64-mingw32-objdump -p "$folder/$program.exe" | sed -n 's/^\tDLL Name: //p' |
    tr 'A-Z' 'a-z' | while read -r dll; do
      case "$dll" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | setupapi.dll | \
          hid.dll | bcrypt.dll | advapi32.dll | shell32.dll | ole32.dll | msvcrt.dll) ;;
        *) fail "$program.exe needs $dll" ;;
      esac
    done
done
expect_links "$menu"
key="HKLM\\$uninstall_key"
[ "$(value "$key" UninstallString)" = '"C:\Program Files\Cartavox Stripe\Uninstall.exe" /AllUsers' ] ||
  fail "Add/Remove Programs: UninstallString is $(value "$key" UninstallString)"
[ "$(value "$key" DisplayName)" = "Cartavox Stripe" ] || fail "DisplayName: $(value "$key" DisplayName)"
[ "$(value "$key" DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(value "$key" DisplayVersion)"
[ "$(value "$key" Publisher)" = "Cartavox" ] || fail "Publisher: $(value "$key" Publisher)"
[ "$(value "$key" DisplayIcon)" = 'C:\Program Files\Cartavox Stripe\stripeprog.exe,0' ] ||
  fail "DisplayIcon: $(value "$key" DisplayIcon)"
value "$key" HelpLink | grep -q '^https://' || fail "no help link"
size=$(($(value "$key" EstimatedSize)))
[ "$size" -gt 1000 ] || fail "EstimatedSize: $size KiB"
[ "$(entries HKCU)" = 0 ] || fail "a per-machine install listed under HKCU"
installed=$(wine "$folder/stripectl.exe" --version | tr -d '\r')
settle
echo "$installed" | grep -q "$version" || fail "installed stripectl.exe says: $installed"

# What users saved: one beside the programs (an administrator's save), one in a user's own
# folder.
printf '[1]\r\n0=00\r\n1=A\r\n' >"$folder/tarjex.ini"
local_dir=$(local_app_data)
settle
mkdir -p "$local_dir/Cartavox Stripe"
printf '[1]\r\n0=00\r\n1=B\r\n' >"$local_dir/Cartavox Stripe/tarjex.ini"

wine "$folder/Uninstall.exe" /S
settle
expect_removed "$folder"
[ ! -e "$menu" ] || fail "Start-menu folder left behind"
if wine reg query "$key" >/dev/null 2>&1; then fail "still in Add/Remove Programs"; fi
settle
[ "$(cat "$folder/tarjex.ini")" = "$(printf '[1]\r\n0=00\r\n1=A\r\n')" ] ||
  fail "the settings saved beside the programs were lost"
[ -f "$local_dir/Cartavox Stripe/tarjex.ini" ] || fail "the user's own settings were lost"
# Into a folder whose name has accents, as a Brazilian administrator names one: the installed
# configurator saves beside itself there and names the file in its box.
wine "$installer" /S '/D=C:\Programas\Configuração'
settle
accented="$drive/Programas/Configuração"
expect_installed "$accented"
accented_test() {
  STRIPE_INSTALLED_CONFIGURATOR='C:\Programas\Configuração\stripeprog.exe' \
    wine build-windows/bin/win32_ui_tests.exe \
    --gtest_filter=Win32AccentedFolderTest.TheProgramSavesInItsOwnFolder >"$work/accented.log" 2>&1
}
# A run that wrote not a word (not even the test's name) is one Wine never started, as a
# loaded machine's Wine sometimes does not: tried once more. One that ran and failed is said.
code=0
accented_test || code=$?
if [ $code -ne 0 ] && [ ! -s "$work/accented.log" ]; then
  settle
  code=0
  accented_test || code=$?
fi
[ $code -eq 0 ] ||
  fail "the configurator installed in C:\\Programas\\Configuração (exit $code): $(cat "$work/accented.log")"
settle
wine "$accented/Uninstall.exe" /S
settle
[ ! -e "$accented/stripeprog.exe" ] || fail "left behind: Programas/Configuração/stripeprog.exe"
step "per machine: installed, listed, run, uninstalled; settings kept; accented folder"

# --- For the user alone ------------------------------------------------------------------
use_prefix user
wine "$installer" /S /CurrentUser
settle
local_dir=$(local_app_data)
settle
folder="$local_dir/Programs/Cartavox Stripe"
expect_installed "$folder"
expect_links "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe"
[ ! -e "$drive/Program Files/Cartavox Stripe" ] || fail "a per-user install wrote to Program Files"
[ ! -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe" ] ||
  fail "a per-user install wrote to every user's Start menu"
[ "$(entries HKLM)" = 0 ] || fail "a per-user install listed under HKLM"
key="HKCU\\$uninstall_key"
quiet=$(value "$key" QuietUninstallString)
printf "%s\n" "$quiet" | grep -q 'Programs\\Cartavox Stripe\\Uninstall.exe" /S /CurrentUser$' ||
  fail "per user: QuietUninstallString is $quiet"
printf '[1]\r\n0=00\r\n1=C\r\n' >"$folder/tarjex.ini"
# As Windows' Apps settings runs it: the program quoted, then its switches.
# shellcheck disable=SC2046
wine "$(printf "%s\n" "$quiet" | sed 's/^"\([^"]*\)".*/\1/')" $(printf "%s\n" "$quiet" | sed 's/^"[^"]*" *//')
settle
expect_removed "$folder"
if wine reg query "$key" >/dev/null 2>&1; then fail "per user: still in Add/Remove Programs"; fi
[ -f "$folder/tarjex.ini" ] || fail "per user: the settings saved beside the programs were lost"
step "for the user alone: installed under LOCALAPPDATA and HKCU, uninstalled"

# --- Version N+1 over version N ----------------------------------------------------------
old=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 - 1 }')
[ "$old" != "$version" ] && echo "$old" | grep -qv -- '-1$' ||
  old=$(echo "$version" | awk -F. '{ printf "%d.%d.99", $1, $2 - 1 }')
(cd build-windows && cpack -R "$old" -D CPACK_PACKAGE_FILE_NAME="cartavox-stripe-$old-win64" \
  -B "$work/old" >"$work/old.log" 2>&1) || fail "the older installer: $(cat "$work/old.log")"
use_prefix upgrade
folder="$drive/Program Files/Cartavox Stripe"
wine "$work/old/cartavox-stripe-$old-win64.exe" /S
settle
key="HKLM\\$uninstall_key"
[ "$(value "$key" DisplayVersion)" = "$old" ] || fail "upgrade: version $old not installed"
printf '[1]\r\n0=00\r\n1=D\r\n' >"$folder/tarjex.ini"
local_dir=$(local_app_data)
settle
mkdir -p "$local_dir/Cartavox Stripe"
printf '[1]\r\n0=00\r\n1=E\r\n' >"$local_dir/Cartavox Stripe/tarjex.ini"
wine "$installer" /S
settle
expect_installed "$folder"
[ "$(entries HKLM)" = 1 ] || fail "upgrade: $(entries HKLM) entries in Add/Remove Programs"
[ "$(value "$key" DisplayVersion)" = "$version" ] || fail "upgrade: $(value "$key" DisplayVersion) listed"
[ "$(cat "$folder/tarjex.ini")" = "$(printf '[1]\r\n0=00\r\n1=D\r\n')" ] ||
  fail "upgrade: the settings saved beside the programs were lost"
[ "$(cat "$local_dir/Cartavox Stripe/tarjex.ini")" = "$(printf '[1]\r\n0=00\r\n1=E\r\n')" ] ||
  fail "upgrade: the user's own settings were lost"
step "upgrade $old -> $version: one entry, settings kept"

# --- The MSI -----------------------------------------------------------------------------
use_prefix msi
folder="$drive/Program Files/Cartavox Stripe"
# As IT deploys it: the site's settings file from a share, by the public property.
mkdir -p "$work/partilha de TI"
printf '[1]\r\n0=00\r\n1=E\r\n[site]\r\ntag=2027-01\r\n' >"$work/partilha de TI/loja.ini"
wine msiexec /i "$msi" /qn SITESETTINGS="$(winepath -w "$work/partilha de TI/loja.ini")" ||
  fail "msiexec /i failed"
settle
files="stripeprog.exe stripetest.exe stripectl.exe tarjex12.ini tarjex2.ini"
expect_installed "$folder"
cmp -s "$folder/stripectl.exe" build-windows/stage/stripectl.exe || fail "MSI: stripectl.exe differs"
# Windows puts a per-machine MSI's shortcuts in every user's Start menu; Wine's msi puts them
# in the installing user's.
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe"
[ -d "$menu" ] || menu="$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Cartavox Stripe"
expect_links "$menu"
[ "$(entries HKLM)" = 1 ] || fail "MSI: $(entries HKLM) entries in Add/Remove Programs"
site="$drive/ProgramData/Cartavox Stripe/site.ini"
cmp -s "$site" "$work/partilha de TI/loja.ini" || fail "MSI: SITESETTINGS was not copied to $site"
service_key='HKLM\System\CurrentControlSet\Services\CartavoxStripeSync'
service_value() { wine reg query "$service_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
case "$(service_value ImagePath)" in
  *'Cartavox Stripe\stripectl.exe'*' service') ;;
  *) fail "MSI: the service runs '$(service_value ImagePath)'" ;;
esac
[ "$(service_value ObjectName)" = 'NT AUTHORITY\LocalService' ] ||
  fail "MSI: the service runs as '$(service_value ObjectName)'"
[ "$(service_value Start)" = 0x2 ] || fail "MSI: the service starts '$(service_value Start)', not with Windows"
wine reg query 'HKLM\System\CurrentControlSet\Services\EventLog\Application\Cartavox Stripe' \
  /v EventMessageFile 2>/dev/null | grep -q 'stripectl.exe' || fail "MSI: no event log source"
[ "$(wine sc query CartavoxStripeSync | tr -d '\r' | awk '$1 == "STATE" { print $4 }')" = RUNNING ] ||
  fail "MSI: the service was not started: $(wine sc query CartavoxStripeSync | tr -d '\r')"
# Run from a prompt, it says where it runs instead.
code=0
prompt=$(wine "$folder/stripectl.exe" service 2>&1) || code=$?
case "$code $prompt" in
  "1 stripectl: service runs only as the Windows service"*) ;;
  *) fail "stripectl service from a prompt: exit $code: $prompt" ;;
esac
wine msiexec /x "$msi" /qn || fail "msiexec /x failed"
settle
expect_removed "$folder"
wine reg query "$service_key" >/dev/null 2>&1 && fail "MSI: the service is left behind"
[ -f "$site" ] || fail "MSI: the site's settings file, IT's, went with the programs"
[ ! -e "$menu" ] || fail "MSI: Start-menu folder left behind"
[ "$(entries HKLM)" = 0 ] || fail "MSI: still in Add/Remove Programs"
step "MSI: installed with SITESETTINGS, its service as LocalService, and removed with msiexec /qn"

# --- The language Windows speaks ---------------------------------------------------------
use_prefix languages
first_page() {
  LANG=$1 LC_ALL=$1 wine build-windows/bin/window_texts.exe "$(winepath -w "$installer")" |
    tr -d '\r' >"$work/$1.txt"
  settle
  for text in "$2" "$3"; do
    grep -qxF "$text" "$work/$1.txt" || fail "in $1 the first page lacks \"$text\": $(cat "$work/$1.txt")"
  done
}
first_page pt_BR.UTF-8 "Bem-vindo ao Instalador do Cartavox Stripe" "&Próximo >"
first_page en_US.UTF-8 "Welcome to Cartavox Stripe Setup" "&Next >"
step "first page in Portuguese and in English"

echo "check-installer: $(basename "$installer") ($(du -k "$installer" | cut -f1) KiB)," \
  "$(basename "$msi") ($(du -k "$msi" | cut -f1) KiB)"

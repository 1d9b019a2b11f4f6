# Runs a compiler command, then makes the symbols of the object that it wrote weak.
"$@" || exit
while [ "$1" != -o ]; do shift; done
exec objcopy --weaken "$2"

#!/usr/bin/env python3
"""Writes the hostile and unusual archives of the unzip tests with Python's zipfile.

make_zip.py <kind> <out.zip>"""
import struct
import sys
import zipfile


def entries(out, items, method=zipfile.ZIP_DEFLATED, **kw):
    with zipfile.ZipFile(out, 'w', method, **kw) as z:
        for name, data in items:
            z.writestr(name, data)


def symlink(out):
    with zipfile.ZipFile(out, 'w') as z:
        z.writestr('ok.txt', 'fine')
        info = zipfile.ZipInfo('link')
        info.create_system = 3
        info.external_attr = (0o120777 << 16)
        z.writestr(info, '/etc')
        z.writestr('link/passwd', 'x')


def bomb(out, size):
    # Zeros deflate about 1000:1, so this stays near a megabyte or less.
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        with z.open('zeros.bin', 'w', force_zip64=False) as f:
            block = bytes(1 << 20)
            for _ in range(size >> 20):
                f.write(block)


def patch_sizes(out, inflated):
    """An archive whose headers claim fewer inflated bytes than the data holds."""
    entries(out, [('zeros.bin', bytes(inflated))])
    data = bytearray(open(out, 'rb').read())
    claim = 100
    # local header: uncompressed size at +22; central header: at +24
    i = data.find(b'PK\x03\x04')
    struct.pack_into('<I', data, i + 22, claim)
    j = data.find(b'PK\x01\x02')
    struct.pack_into('<I', data, j + 24, claim)
    open(out, 'wb').write(bytes(data))


def corrupt_crc(out):
    entries(out, [('first.txt', 'first entry ' * 100), ('second.txt', 'second entry ' * 100)])
    data = bytearray(open(out, 'rb').read())
    # Flip the CRC of the second entry in both headers.
    i = data.find(b'PK\x03\x04', 1)
    data[i + 14] ^= 0xff
    j = data.find(b'PK\x01\x02')
    j = data.find(b'PK\x01\x02', j + 1)
    data[j + 16] ^= 0xff
    open(out, 'wb').write(bytes(data))


kind, out = sys.argv[1], sys.argv[2]
if kind == 'dotdot':
    entries(out, [('good.txt', 'good'), ('../x.png', 'escape')])
elif kind == 'absolute':
    entries(out, [('/tmp/velmoria-abs.txt', 'escape')])
elif kind == 'inner-dotdot':
    entries(out, [('a/../../x', 'escape')])
elif kind == 'sibling':
    entries(out, [('../assets2/x.png', 'escape')])
elif kind == 'symlink':
    symlink(out)
elif kind == 'bzip2':
    entries(out, [('a.txt', 'bzip2 data')], zipfile.ZIP_BZIP2)
elif kind == 'lzma':
    entries(out, [('a.txt', 'lzma data')], zipfile.ZIP_LZMA)
elif kind == 'zip64':
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        with z.open('a.txt', 'w', force_zip64=True) as f:
            f.write(b'zip64 data')
elif kind == 'bomb':
    bomb(out, int(sys.argv[3]))
elif kind == 'lying':
    patch_sizes(out, int(sys.argv[3]))
elif kind == 'crc':
    corrupt_crc(out)
elif kind == 'mixed':
    with zipfile.ZipFile(out, 'w') as z:
        z.writestr(zipfile.ZipInfo('dir/'), '')
        z.writestr('dir/stored.txt', 'stored ' * 50, zipfile.ZIP_STORED)
        z.writestr('dir/deflated.txt', 'deflated ' * 500, zipfile.ZIP_DEFLATED)
        z.writestr('a/b/c.png', bytes(range(256)) * 40, zipfile.ZIP_DEFLATED)
        z.writestr('empty.txt', '', zipfile.ZIP_DEFLATED)
        z.writestr('\u017elu\u0165ou\u010dk\u00fd.txt', 'utf-8 name', zipfile.ZIP_DEFLATED)
else:
    sys.exit('unknown kind ' + kind)

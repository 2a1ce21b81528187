#!/usr/bin/env python3
"""What an XML parser reads from an NF-e file: the fields the reader tests compare, one per line.

Usage: xml_reference.py FILE, or xml_reference.py --accented FILE for every element text with a character beyond
ASCII that Windows-1252 can hold, as "tag=text" lines, or xml_reference.py --reform FILE for every value of the
consumption-tax reform's groups and fields, as "path=text" lines in document order (items as det[nItem]). A file may hold several documents one after another; they are read as the children
of one root. A document's protocol is the protNFe beside it in its own wrapper, never another invoice's.
"""
import re
import sys
import xml.etree.ElementTree as ET


def local(tag):
    return tag.rsplit('}', 1)[-1]


def child(element, name):
    if element is None:
        return None
    for c in element:
        if local(c.tag) == name:
            return c
    return None


def text(element, *path):
    for name in path:
        element = child(element, name)
    return '' if element is None or element.text is None else ''.join(element.itertext()).strip()


def decoded(raw):
    declared = re.match(rb'^(?:\xef\xbb\xbf)?\s*<\?xml[^>]*?encoding=["\']([^"\']+)', raw)
    encoding = declared.group(1).decode() if declared else 'utf-8'
    content = raw.decode('utf-8-sig' if encoding.lower() == 'utf-8' else encoding)
    return re.sub(r'^\s*<\?xml.*?\?>', '', content, count=1, flags=re.S)


def main(path):
    root = ET.fromstring('<r>' + decoded(open(path, 'rb').read()) + '</r>')
    parents = {c: p for p in root.iter() for c in p}
    for nfe in (e for e in root.iter() if local(e.tag) == 'NFe'):
        inf = child(nfe, 'infNFe')
        wrapper = parents[nfe]
        protocol = child(wrapper, 'protNFe') if wrapper is not root else None
        print('doc', inf.get('Id', ''))
        print('natOp=' + text(inf, 'ide', 'natOp'))
        print('xNome=' + text(inf, 'emit', 'xNome'))
        print('xMun=' + text(inf, 'emit', 'enderEmit', 'xMun'))
        print('CRT=' + text(inf, 'emit', 'CRT'))
        print('nProt=' + text(protocol, 'infProt', 'nProt'))
        for det in (c for c in inf if local(c.tag) == 'det'):
            print('item', det.get('nItem'), 'cProd=' + text(det, 'prod', 'cProd'), 'xProd=' + text(det, 'prod', 'xProd'))


# The reform's elements, by the element they belong to.
REFORM = {
    'ide': ('dPrevEntrega', 'cMunFGIBS', 'tpNFDebito', 'tpNFCredito', 'gCompraGov', 'gPagAntecipado'),
    'prod': ('tpCredPresIBSZFM', 'indBemMovelUsado'),
    'imposto': ('IS', 'IBSCBS'),
    'det': ('vItem', 'DFeReferenciado'),
    'total': ('ISTot', 'IBSCBSTot', 'vNFTot'),
}


def leaves(element, path):
    if len(element) == 0:
        print(path + '=' + (element.text or '').strip())
        return
    for c in element:
        leaves(c, path + '/' + local(c.tag))


def reform_values(element, path):
    wanted = REFORM.get(local(element.tag), ())
    for c in element:
        name = local(c.tag)
        if name == 'det':
            reform_values(c, 'det[' + c.get('nItem') + ']')
        elif name in wanted:
            leaves(c, path + '/' + name if path else name)
        elif len(c):
            reform_values(c, path + '/' + name if path else name)


def reform(path):
    root = ET.fromstring('<r>' + decoded(open(path, 'rb').read()) + '</r>')
    for nfe in (e for e in root.iter() if local(e.tag) == 'NFe'):
        inf = child(nfe, 'infNFe')
        print('doc', inf.get('Id', ''))
        reform_values(inf, '')


def accented(path):
    root = ET.fromstring('<r>' + decoded(open(path, 'rb').read()) + '</r>')
    for element in root.iter():
        value = (element.text or '').strip()
        if len(element) or not any(ord(c) > 127 for c in value):
            continue
        try:
            value.encode('cp1252')
        except UnicodeEncodeError:
            continue
        print(local(element.tag) + '=' + value)


if __name__ == '__main__':
    sys.stdout.reconfigure(encoding='utf-8')
    if sys.argv[1] == '--accented':
        accented(sys.argv[2])
    elif sys.argv[1] == '--reform':
        reform(sys.argv[2])
    else:
        main(sys.argv[1])

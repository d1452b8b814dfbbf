' MSXML2.DOMDocument on libxml2: parsing and its errors, walking the tree,
' building one, XPath, attributes, text, xml and save.
Option Explicit
Dim doc, root, n, list, i, names, progId

Function Describe(node)
    If node Is Nothing Then
        Describe = "Nothing"
    Else
        Describe = node.nodeType & " " & node.nodeName & " [" & node.text & "]"
    End If
End Function

' ---- Every name makes the same document ----
For Each progId In Array("MSXML2.DOMDocument", "Msxml2.DOMDocument.6.0", "MSXML2.DOMDocument.3.0", "Microsoft.XMLDOM")
    Set doc = CreateObject(progId)
    WScript.Echo progId & ": " & TypeName(doc) & " " & doc.loadXML("<a/>") & " " & doc.documentElement.nodeName
Next

' ---- Parsing: what loads, what fails and why ----
Set doc = CreateObject("MSXML2.DOMDocument")
doc.async = False
Dim sources, s
sources = Array("<r><x>1</x></r>", "<r><x>1</r>", "<r>", "", "not xml", "<r a='1' a='2'/>", "<a/><b/>", _
                "<?xml version=""1.0"" encoding=""ISO-8859-1""?><r>é</r>", "<r>&amp;&lt;&#65;</r>")
For Each s In sources
    If doc.loadXML(s) Then
        WScript.Echo "ok   " & Left(s & Space(28), 28) & doc.documentElement.text & " | " & Replace(doc.xml, vbCrLf, "\r\n")
    Else
        WScript.Echo "fail " & Left(s & Space(28), 28) & "code<>0 " & (doc.parseError.errorCode <> 0) & ", line " _
            & doc.parseError.line & ", root Nothing " & (doc.documentElement Is Nothing) & ", reason ends CRLF " _
            & (Right(doc.parseError.reason, 2) = vbCrLf)
    End If
Next
doc.loadXML "<r>" & vbLf & "<ok/>" & vbLf & "<bad></r>"
WScript.Echo "error at line " & doc.parseError.line & ", source [" & doc.parseError.srcText & "]"
doc.loadXML "<r/>"
WScript.Echo "a good load clears it: " & doc.parseError.errorCode & " [" & doc.parseError.reason & "]"

' ---- Walking a tree ----
doc.loadXML "<?xml version=""1.0""?>" & vbCrLf & "<!-- top --><lib xmlns:p='urn:p'><book id='1' lang='en'><title>One</title><price>10</price></book>" & _
            "<book id='2'><title>Two &amp; more</title><price>25</price><![CDATA[<raw>]]></book><p:note>n</p:note><?pi data?></lib>"
Set root = doc.documentElement
WScript.Echo "doc: " & doc.nodeType & " " & doc.nodeName & ", children " & doc.childNodes.length _
    & ", first " & doc.firstChild.nodeTypeString
WScript.Echo "root: " & root.nodeName & " " & root.tagName & " " & root.nodeTypeString & ", children " & root.childNodes.length
For Each n In root.childNodes
    WScript.Echo "  " & Describe(n) & " " & TypeName(n)
Next
Set n = root.firstChild
WScript.Echo "first " & n.getAttribute("id") & ", next " & n.nextSibling.getAttribute("id") & ", last " _
    & root.lastChild.nodeName & ", parent " & n.parentNode.nodeName & ", before first " & Describe(n.previousSibling)
WScript.Echo "hasChildNodes " & n.hasChildNodes & " " & n.firstChild.firstChild.hasChildNodes _
    & ", text node value [" & n.firstChild.firstChild.nodeValue & "], element value null " & IsNull(n.nodeValue)
WScript.Echo "same node twice is one object: " & (root.firstChild Is n) & ", owner is the document: " & (n.ownerDocument Is doc)
Set n = root.childNodes.item(1).lastChild
WScript.Echo "cdata: " & n.nodeType & " " & n.nodeName & " [" & n.nodeValue & "] " & n.xml
Set n = root.childNodes(2)
WScript.Echo "prefixed: " & n.nodeName & " base " & n.baseName & " prefix " & n.prefix & " uri " & n.namespaceURI
WScript.Echo "pi: " & root.lastChild.nodeName & " [" & root.lastChild.nodeValue & "] " & root.lastChild.xml
WScript.Echo "comment: " & doc.firstChild.nodeName & " [" & doc.firstChild.nodeValue & "]"
WScript.Echo "item past the end: " & (root.childNodes.item(99) Is Nothing) & ", nextNode walk:"
Set list = root.childNodes
Set n = list.nextNode
Do Until n Is Nothing
    WScript.Echo "  " & n.nodeName
    Set n = list.nextNode
Loop
list.reset
WScript.Echo "  after reset " & list.nextNode.nodeName

' ---- Attributes ----
Set n = root.firstChild
WScript.Echo "attributes " & n.attributes.length & ": " & n.attributes.item(0).name & "=" & n.attributes(0).value _
    & ", " & n.attributes.getNamedItem("lang").text & ", missing " & IsNull(n.getAttribute("nope")) _
    & " " & (n.attributes.getNamedItem("nope") Is Nothing)
For Each i In n.attributes
    WScript.Echo "  " & i.nodeType & " " & i.nodeName & " = " & i.nodeValue & " " & i.xml
Next
n.setAttribute "lang", "fr"
n.setAttribute "new", "a<b&""c"""
n.removeAttribute "id"
WScript.Echo "changed: " & n.getAttribute("lang") & ", " & Replace(n.xml, "<title>One</title><price>10</price>", "...")
Dim attr
Set attr = doc.createAttribute("made")
attr.value = "by hand"
n.setAttributeNode attr
WScript.Echo "attribute node: " & n.getAttribute("made") & ", parent of attribute Nothing " & (attr.parentNode Is Nothing)
n.attributes.removeNamedItem "made"
WScript.Echo "after removeNamedItem: " & IsNull(n.getAttribute("made")) & ", the node still reads " & attr.value

' ---- XPath ----
Dim paths, p
paths = Array("//book", "/lib/book[@id='2']/title", "//book[price>15]/@id", "//title/text()", "book[1]/price", _
              "//*[local-name()='note']", "//missing", "//book[last()]/title", "(//price)[1]")
For Each p In paths
    Set list = root.selectNodes(p)
    names = ""
    For Each n In list
        names = names & " " & n.nodeName & "=" & n.text
    Next
    WScript.Echo Left(p & Space(28), 28) & list.length & ":" & names
Next
WScript.Echo "single: " & Describe(doc.selectSingleNode("//book/title")) & ", none: " & Describe(doc.selectSingleNode("//zzz"))
Set n = root.selectSingleNode("book[2]")
WScript.Echo "relative to a node: " & n.selectSingleNode("title").text & ", up: " & n.selectSingleNode("../book/title").text
doc.setProperty "SelectionLanguage", "XPath"
doc.setProperty "SelectionNamespaces", "xmlns:q='urn:p'"
WScript.Echo "namespaces: " & doc.selectSingleNode("//q:note").text & ", " & doc.getProperty("SelectionNamespaces")
On Error Resume Next
Set list = doc.selectNodes("//book[")
WScript.Echo "bad path: " & Err.Number & " " & (Err.Description <> "")
Err.Clear
Set list = doc.selectNodes("count(//book)")
WScript.Echo "not nodes: " & Err.Number
Err.Clear
On Error GoTo 0

' ---- getElementsByTagName ----
WScript.Echo "by tag: " & doc.getElementsByTagName("title").length & " " & root.getElementsByTagName("*").length _
    & " " & doc.getElementsByTagName("p:note").item(0).text & " " & root.firstChild.getElementsByTagName("price")(0).text

' ---- Building a document ----
Set doc = CreateObject("MSXML2.DOMDocument.6.0")
Set root = doc.createElement("order")
doc.appendChild doc.createProcessingInstruction("xml", "version=""1.0""")
doc.appendChild root
root.setAttribute "no", 7
Dim item, qty
For i = 1 To 3
    Set item = doc.createElement("item")
    item.text = "thing " & i
    item.setAttribute "n", i
    root.appendChild item
Next
root.insertBefore doc.createComment("first"), root.firstChild
root.insertBefore doc.createTextNode("tail"), Nothing
Set qty = root.removeChild(root.childNodes(2))
WScript.Echo "removed: " & qty.xml & ", parent Nothing " & (qty.parentNode Is Nothing)
root.replaceChild qty, root.childNodes(1)
root.appendChild doc.createCDATASection("a]b<c")
WScript.Echo Replace(doc.xml, vbCrLf, "\r\n")
Dim copy
Set copy = root.cloneNode(True)
copy.setAttribute "no", 8
WScript.Echo "deep clone: " & copy.childNodes.length & " " & copy.getAttribute("no") & " " & root.getAttribute("no") _
    & ", shallow: " & root.cloneNode(False).childNodes.length
Dim frag
Set frag = doc.createDocumentFragment()
frag.appendChild doc.createElement("f1")
frag.appendChild doc.createElement("f2")
root.appendChild frag
WScript.Echo "fragment: " & root.lastChild.previousSibling.nodeName & " " & root.lastChild.nodeName & " " & frag.childNodes.length

' A node taken out keeps working, and its old text nodes too.
Dim oldText
Set item = root.selectSingleNode("item")
Set oldText = item.firstChild
item.text = "new text"
WScript.Echo "text replaced: " & item.text & ", the old one still reads [" & oldText.nodeValue & "] parent Nothing " & (oldText.parentNode Is Nothing)
root.removeChild item
Set root = Nothing
Set doc = Nothing
WScript.Echo "outlives its document: " & item.xml & " " & item.ownerDocument.documentElement.nodeName

' ---- Errors ----
Set doc = CreateObject("MSXML2.DOMDocument")
doc.loadXML "<a><b/></a>"
Set root = doc.documentElement
Dim tries, t
On Error Resume Next
Err.Clear : root.firstChild.appendChild root
WScript.Echo "into itself: " & Err.Number
Err.Clear : doc.appendChild doc.createElement("second")
WScript.Echo "second root: " & Err.Number & " " & Err.Description
Err.Clear : root.removeChild doc.createElement("stranger")
WScript.Echo "not a child: " & Err.Number & " " & Err.Description
Err.Clear : doc.createElement "bad name"
WScript.Echo "bad name: " & Err.Number
Err.Clear : root.appendChild "text"
WScript.Echo "not a node: " & Err.Number
Err.Clear : root.appendChild CreateObject("MSXML2.DOMDocument").createElement("x")
WScript.Echo "another document's node: " & Err.Number
Err.Clear : doc.documentElement.firstChild.appendChild doc.createAttribute("x")
WScript.Echo "attribute as child: " & Err.Number
On Error GoTo 0

' ---- preserveWhiteSpace ----
Dim spaced
spaced = "<r>" & vbLf & "  <a> x </a>" & vbLf & "</r>"
doc.loadXML spaced
WScript.Echo "dropped blanks: " & doc.documentElement.childNodes.length & " [" & doc.documentElement.firstChild.text & "]"
doc.preserveWhiteSpace = True
doc.loadXML spaced
WScript.Echo "kept blanks: " & doc.documentElement.childNodes.length & " " & doc.preserveWhiteSpace

' ---- save and load ----
Dim fso, path, back
Set fso = CreateObject("Scripting.FileSystemObject")
path = fso.BuildPath(fso.GetSpecialFolder(2), fso.GetTempName)
doc.preserveWhiteSpace = False
doc.loadXML "<?xml version=""1.0""?><saved n='1'>é &amp; ü</saved>"
doc.save path
WScript.Echo "file: " & Replace(fso.OpenTextFile(path).ReadAll, vbCrLf, "\r\n")
Set back = CreateObject("MSXML2.DOMDocument")
back.async = False
WScript.Echo "load: " & back.load(path) & " " & back.documentElement.getAttribute("n") & " " & (back.documentElement.text = "é & ü") _
    & " " & (back.url = path) & " " & back.readyState
WScript.Echo "load missing: " & back.load(path & ".none") & " " & (back.parseError.errorCode <> 0) & " " & (back.documentElement Is Nothing)
WScript.Echo "load from the network: " & back.load("http://127.0.0.1:9/x.xml") & " " & (back.parseError.errorCode <> 0)
fso.DeleteFile path

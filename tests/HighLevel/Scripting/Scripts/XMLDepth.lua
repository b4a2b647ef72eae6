function Tester.onInit ( )
	local doc = ai.set ( "xDoc" )
	local other = ai.set ( "xOther" )
	-- A chain built a child at a time reaches the bound, and no further.
	test.eq ( xml.createFromString ( doc, "<e/>" ), true )
	local root = xml.getRootElement ( doc )
	local e = root
	for i = 2, 256 do
		e = xml.appendElementChild ( e, "e", "" )
	end
	test.ok ( e ~= nil, "the 256th level" )
	test.eq ( xml.appendElementChild ( e, "e", "" ), nil, "the 257th level" )
	test.eq ( xml.getElementChildCount ( e ), 0 )
	-- A copied branch two levels high fits below the 254th level, not below the 255th.
	test.eq ( xml.createFromString ( other, "<p><q/></p>" ), true )
	local p = xml.getRootElement ( other )
	local e255 = xml.getElementParent ( e )
	local e254 = xml.getElementParent ( e255 )
	test.eq ( xml.getElementName ( xml.appendElementChildElement ( e254, p ) ), "p" )
	test.eq ( xml.appendElementChildElement ( e255, p ), nil )
	test.eq ( xml.insertElementChildElementAt ( e255, 0, p ), nil )
	test.eq ( xml.getElementChildCount ( e255 ), 1 )
	-- The indented text of the tree at the bound reads back as the same tree.
	test.eq ( xml.createFromString ( other, xml.toString ( root ) ), true )
	test.eq ( xml.toString ( xml.getRootElement ( other ) ), xml.toString ( root ) )
	-- A text one level deeper is refused.
	local deep = ""
	for i = 1, 257 do
		deep = "<d>" .. deep .. "</d>"
	end
	test.eq ( xml.createFromString ( other, deep ), false )
	test.done ( )
end

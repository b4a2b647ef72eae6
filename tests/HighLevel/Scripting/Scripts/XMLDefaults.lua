function Tester.onInit ( )
	local h = test.handle ( 999 )
	local doc = ai.set ( "xDoc" )
	local rows = {
		test.row ( xml.getRootElement, { h }, nil ),
		test.row ( xml.getRootElement, { }, nil ),
		test.row ( xml.getElementName, { h }, "" ),
		test.row ( xml.getElementName, { doc }, "" ),
		test.row ( xml.setElementName, { h, "n" } ),
		test.row ( xml.getElementValue, { h }, "" ),
		test.row ( xml.setElementValue, { h, "v" } ),
		test.row ( xml.getElementChildCount, { h }, 0 ),
		test.row ( xml.getElementChildAt, { h, 0 }, nil ),
		test.row ( xml.getElementAttributeCount, { h }, 0 ),
		test.row ( xml.getElementAttributeAt, { h, 0 }, nil ),
		test.row ( xml.getElementAttributeWithName, { h, "a" }, nil ),
		test.row ( xml.getElementParent, { h }, nil ),
		test.row ( xml.getElementFirstChild, { h }, nil ),
		test.row ( xml.getElementNextSibling, { h }, nil ),
		test.row ( xml.getElementFirstChildWithName, { h, "a" }, nil ),
		test.row ( xml.getElementNextSiblingWithName, { h, "a" }, nil ),
		test.row ( xml.appendElementChild, { h, "a", "b" }, nil ),
		test.row ( xml.insertElementChildAt, { h, 0, "a", "b" }, nil ),
		test.row ( xml.appendElementChildElement, { h, h }, nil ),
		test.row ( xml.insertElementChildElementAt, { h, 0, h }, nil ),
		test.row ( xml.removeElementChildAt, { h, 0 } ),
		test.row ( xml.removeElementChild, { h, h } ),
		test.row ( xml.appendElementAttribute, { h, "a", "b" }, nil ),
		test.row ( xml.removeElementAttributeAt, { h, 0 } ),
		test.row ( xml.removeElementAttribute, { h, h } ),
		test.row ( xml.getAttributeName, { h }, "" ),
		test.row ( xml.setAttributeName, { h, "a" } ),
		test.row ( xml.getAttributeValue, { h }, "" ),
		test.row ( xml.setAttributeValue, { h, "a" } ),
		test.row ( xml.empty, { h } ),
		test.row ( xml.toString, { h }, "" ),
		test.row ( xml.toString, { }, "" ),
		test.row ( xml.createFromString, { h, "<a/>" }, false ),
		test.row ( xml.send, { h, "http://127.0.0.1/" }, false ),
		test.row ( xml.receive, { h, "http://127.0.0.1/" }, false ),
		test.row ( xml.getSendStatus, { h }, -1 ),
		test.row ( xml.getReceiveStatus, { h }, -1 ),
		-- A document without the host's cache: nothing to send or receive.
		test.row ( xml.send, { doc, "http://127.0.0.1/" }, false ),
		test.row ( xml.receive, { doc, "http://127.0.0.1/" }, false ),
	}
	test.run ( rows )
	test.done ( )
end

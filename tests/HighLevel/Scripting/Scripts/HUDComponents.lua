function Tester.onInit ( )
	local u = application.getCurrentUser ( )
	local h = test.handle ( 999 )
	-- Template instances: refused without a template, a name or a prefix, or for a user that is none.
	test.run ( {
		test.row ( hud.newTemplateInstance, { u, "Missing", "m" }, false ),
		test.row ( hud.newTemplateInstance, { u, "", "m" }, false ),
		test.row ( hud.newTemplateInstance, { u, nil, "m" }, false ),
		test.row ( hud.newTemplateInstance, { h, "Panel", "m" }, false ),
		test.row ( hud.newTemplateInstance, { nil, "Panel", "m" }, false ),
		test.row ( hud.newTemplateInstance, { u, "Panel" }, false ),
		test.row ( hud.getComponentCount, { u }, 0 ),
		test.row ( hud.getActionCount, { u }, 0 ),
		test.row ( hud.getTimerCount, { u }, 0 ),
		test.row ( hud.newTemplateInstance, { u, "Panel", "ui" }, true ),
		test.row ( hud.getComponentCount, { u }, 3 ),
		test.row ( hud.getActionCount, { u }, 2 ),
		test.row ( hud.getTimerCount, { u }, 1 ),
		test.row ( hud.checkValidity, { u }, true ),
		test.row ( hud.checkValidity, { h }, false ),
		test.row ( hud.getComponentCount, { h }, 0 ),
		test.row ( hud.getActionCount, { nil }, 0 ),
		test.row ( hud.getTimerCount, { h }, 0 ),
	} )
	local box = hud.getComponent ( u, "ui.box" )
	local ok = hud.getComponent ( u, "ui.ok" )
	local status = hud.getComponent ( u, "ui.status" )
	local hover = hud.getAction ( u, "ui.hover" )
	local wait = hud.getAction ( u, "ui.wait" )
	test.ok ( box and ok and status and hover and wait, "the template's items by tag" )

	-- New items: the kind is the number's low 8 bits, the tag read as each binding reads it.
	local label = hud.newComponent ( u, hud.kComponentTypeLabel )
	local empty = hud.newComponent ( u, hud.kComponentTypeLabel, "" )
	local odd = hud.newComponent ( u, 300, "odd" )
	local first = hud.newAction ( u, "first" )
	local untagged = hud.newAction ( u, "second", 1 )
	local timer = hud.newTimer ( h )
	test.run ( {
		test.row ( hud.newComponent, { u, hud.kComponentTypeLabel, "" }, nil ),
		test.row ( hud.newComponent, { u, 4, "ui.status" }, nil ),
		test.row ( hud.newAction, { u, "first" }, nil ),
		test.row ( hud.getComponentType, { label }, 4 ),
		test.row ( hud.getComponentType, { odd }, 44 ),
		test.row ( hud.getComponentType, { box }, 1 ),
		test.row ( hud.getComponentType, { h }, nil ),
		test.row ( hud.getComponentType, { first }, nil ),
		test.row ( hud.getComponentTag, { label }, nil ),
		test.row ( hud.getComponentTag, { empty }, "" ),
		test.row ( hud.getComponentTag, { ok }, "ui.ok" ),
		test.row ( hud.getComponentTag, { h }, nil ),
		test.row ( hud.getComponent, { h, "odd" }, test.any ( "userdata" ) ),
		test.row ( hud.getComponent, { u, "" }, test.any ( "userdata" ) ),
		test.row ( hud.getComponent, { u, "none" }, nil ),
		test.row ( hud.getComponent, { u }, nil ),
		test.row ( hud.getAction, { u, "first" }, test.any ( "userdata" ) ),
		test.row ( hud.getAction, { u, "second" }, nil ),
		test.row ( hud.getAction, { u, "ui.ok" }, nil ),
		test.row ( hud.getComponentCount, { u }, 6 ),
		test.row ( hud.getActionCount, { u }, 4 ),
		test.row ( hud.getTimerCount, { u }, 2 ),
		test.row ( hud.getComponentAt, { u, -1 }, nil ),
		test.row ( hud.getComponentAt, { u, 6 }, nil ),
		test.row ( hud.getComponentAt, { u, 5.9 }, test.any ( "userdata" ) ),
		test.row ( hud.getComponentAt, { h, 0 }, nil ),
		test.row ( hud.getActionAt, { u, 0 }, test.any ( "userdata" ) ),
		test.row ( hud.getActionAt, { u, 4 }, nil ),
		test.row ( hud.getTimerAt, { u, 1 }, test.any ( "userdata" ) ),
		test.row ( hud.getTimerAt, { u, 2 }, nil ),
		test.row ( hud.getTimerAt, { u, -1 }, nil ),
	} )
	test.ok ( timer and untagged, "an untagged timer and action" )

	-- Containers, flags and focus.
	test.run ( {
		test.row ( hud.getComponentContainer, { label }, nil ),
		test.row ( hud.setComponentContainer, { label, status }, false ),
		test.row ( hud.getComponentContainer, { label }, nil ),
		test.row ( hud.setComponentContainer, { label, nil }, false ),
		test.row ( hud.setComponentContainer, { h, box }, false ),
		test.row ( hud.setComponentContainer, { label, box }, true ),
		test.row ( function ( c ) return hud.getComponentTag ( hud.getComponentContainer ( c ) ) end, { label }, "ui.box" ),
		test.row ( function ( c ) return hud.getComponentTag ( hud.getComponentContainer ( c ) ) end, { ok }, "ui.box" ),
		test.row ( hud.getComponentContainer, { h }, nil ),
		test.row ( hud.isComponentVisible, { label }, true ),
		test.row ( hud.isComponentActive, { label }, false ),
		test.row ( hud.isComponentActive, { ok }, true ),
		test.row ( hud.setComponentActive, { label, 1 } ),
		test.row ( hud.isComponentActive, { label }, true ),
		test.row ( hud.setComponentVisible, { label, nil } ),
		test.row ( hud.isComponentVisible, { label }, false ),
		test.row ( hud.isComponentVisible, { h }, false ),
		test.row ( hud.isComponentActive, { h }, false ),
		test.row ( hud.setComponentVisible, { h, true } ),
		test.row ( hud.setFocus, { status }, false ),
		test.row ( hud.setFocus, { h }, false ),
		test.row ( hud.setFocus, { ok }, true ),
		-- Hidden, the focused button leaves its interface without focus and cannot take it back.
		test.row ( hud.setComponentVisible, { ok, false } ),
		test.row ( hud.setFocus, { ok }, false ),
		test.row ( hud.setComponentVisible, { ok, true } ),
	} )

	-- Handlers, the initial action, the old setters.
	test.run ( {
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeKeyUp, first } ),
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeMouseEnter, hover } ),
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeMouseEnter, nil } ),
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeMouseLeave, first } ),
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeMouseLeave, hover } ),
		test.row ( hud.addComponentEventHandler, { ok, 9, first } ),
		test.row ( hud.addComponentEventHandler, { ok, 0, first } ),
		test.row ( hud.addComponentEventHandler, { ok, hud.kEventTypeLooseFocus, h } ),
		test.row ( hud.addComponentEventHandler, { h, hud.kEventTypeGainFocus, first } ),
		test.row ( hud.setInitialAction, { h, wait } ),
		test.row ( hud.setInitialAction, { u, wait } ),
		test.row ( hud.setInitialAction, { u, wait } ),
		test.row ( hud.setInitialAction, { u, h } ),
		test.row ( hud.setDefaultOnKeyUpAction, { u, first } ),
		test.row ( hud.setDefaultOnKeyDownAction, { u, first } ),
		test.row ( hud.setDefaultHilightedBackgroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultHilightedForegroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultHilightedBorderColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultFocusedBackgroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultFocusedForegroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultFocusedBorderColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultClickedBackgroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultClickedForegroundColor, { u, 1, 2, 3, 4 } ),
		test.row ( hud.setDefaultClickedBorderColor, { } ),
	} )

	-- Destruction: one item, then a second instance by its prefix.
	test.run ( {
		test.row ( hud.destroyComponent, { odd } ),
		test.row ( hud.destroyComponent, { h } ),
		test.row ( hud.destroyComponent, { first } ),
		test.row ( hud.destroyTimer, { timer } ),
		test.row ( hud.destroyAction, { untagged } ),
		test.row ( hud.getComponentCount, { u }, 5 ),
		test.row ( hud.getActionCount, { u }, 3 ),
		test.row ( hud.getTimerCount, { u }, 1 ),
		test.row ( hud.newTemplateInstance, { u, "Panel", "two" }, true ),
		test.row ( hud.getComponentCount, { u }, 8 ),
		test.row ( hud.destroyTemplateInstance, { h, "two" } ),
		test.row ( hud.destroyTemplateInstance, { u, "tw" } ),
		test.row ( hud.getComponentCount, { u }, 8 ),
		test.row ( hud.destroyTemplateInstance, { u, "two" } ),
		test.row ( hud.getComponentCount, { u }, 5 ),
		-- A prefix given as a number names the instance by its text.
		test.row ( hud.newTemplateInstance, { u, "Panel", 7 }, true ),
		test.row ( hud.getComponent, { u, "7.box" }, test.any ( "userdata" ) ),
		test.row ( hud.destroyTemplateInstance, { u, 7 } ),
		test.row ( hud.getComponentCount, { u }, 5 ),
		test.row ( hud.getActionCount, { u }, 3 ),
		test.row ( hud.getTimerCount, { u }, 1 ),
		test.row ( hud.checkValidity, { u }, true ),
	} )
	test.done ( )
end
